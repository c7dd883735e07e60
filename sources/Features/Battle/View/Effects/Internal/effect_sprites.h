// What the battle effects share to build their sprites: the list of the game
// sprites an effect made that still live, the base of the effects that end
// with that list, centred still sprites of a frame storage, the drift of a
// puff, the follow-and-slide of a squad marker and the burst of sparks around
// a point. Main thread only; the list only points at game sprites, which
// their queues own.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadAnchor.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace battle::view {

class EffectSprites {
public:
    // Keeps a made game sprite; a null one is skipped.
    void add(GameSprite* gameSprite) {
        if (gameSprite)
            mSprites.push_back(gameSprite);
    }
    // Forgets a game sprite that ended; other game sprites are ignored.
    void forget(GameSprite* gameSprite);
    bool empty() const { return mSprites.empty(); }
    const std::vector<GameSprite*>& all() const { return mSprites; }
    // Detaches the listener from every game sprite, which then plays on to its
    // own end, or destroys them all at once.
    void release(bool destroy);

private:
    std::vector<GameSprite*> mSprites;
};

// An effect that keeps the game sprites it made while they live and is
// finished when it is stopped or none is left. Its destructor destroys them
// or lets them play on, as the class says; the descriptions it holds outlive
// that release.
class SpriteListEffect : public Effect, public GameSprite::Listener {
public:
    ~SpriteListEffect() override;
    void onFinished(GameSprite* gameSprite) override;
    const std::vector<GameSprite*>& getGameSprites() const { return mSprites.all(); }

protected:
    SpriteListEffect(Type type, bool destroysSprites) : Effect(type), mDestroysSprites(destroysSprites) {}
    bool isFinished() override;
    // The description of the kind's key at `index`, held while the effect lives.
    std::shared_ptr<AnimDescription> _holdAnim(unsigned index);
    // Holds a description fetched elsewhere.
    void _hold(const std::shared_ptr<AnimDescription>& anim);
    // The squad's current position; only meaningful with a target.
    glm::vec2 _targetPosition() const;
    bool _hasTarget() const { return !getDynamicParams().target.expired(); }

    EffectSprites mSprites;

private:
    std::vector<std::shared_ptr<AnimDescription>> mHeld;
    bool mDestroysSprites;
};

// Whether a squad is followed, in the form the effects' target checks report.
inline bool operator!=(const SquadHandle& squad, std::nullptr_t) {
    return !squad.expired();
}

// A random variant of the description, kNoAnim for none; a null one has none.
unsigned randomVariant(const std::shared_ptr<AnimDescription>& anim);

// With a squad to follow, keeps the sprite centred on it + `offset` from
// `start` to `end` and shifts it from `slideFrom` back to nothing over the
// slide range with the curve; without one it adds nothing.
struct SquadFollow {
    glm::vec2 offset{0.0f};
    float start = 0.0f;
    float end = 0.0f;
    glm::vec2 slideFrom{0.0f};
    float slideStart = 0.0f;
    float slideEnd = 0.0f;
    int slideCurve = 0;
};
void followSquad(GameSprite* gameSprite, const SquadHandle& squad, const SquadFollow& follow);

// A spark of a burst: fades in over [start, start + fade], shrinks to nothing
// over [start, end] and flies off by `velocity` × offset, accelerating by
// `acceleration` × (offset − (0, rise)).
struct SparkBurst {
    glm::vec2 centre{0.0f};
    float spread = 50.0f;         // offsets drawn from ±spread on each axis
    uint32_t colour = 0u;         // 0xAARRGGBB
    bool cornerFromFrame = false; // corner placed from the frame size before it shrinks
    float start = 0.0f;
    float fade = 0.1f;
    float end = 0.0f;
    float velocity = 0.0f;
    float acceleration = 0.3f;
    float rise = 0.0f;
    int layer = 0;
    int queue = Effect::kViewQueue;
};
// A game sprite of a new sprite of the frame storage on `layer` at (0, 0),
// set up by `look` before it is wrapped; null when either cannot be made.
template <class Look>
GameSprite* makeGameSprite(unsigned storage, int layer, unsigned char flags, GameSprite::Listener* listener,
                           int queue, Look&& look) {
    AnimSprite* sprite = tools::createAnimSprite(int(storage), layer, {0.0f, 0.0f}, 0, 0, false);
    if (!sprite)
        return nullptr;
    look(*sprite);
    return GameSprite::create(sprite, flags, listener, queue);
}

// One spark of the frame storage; null when the engine makes none.
GameSprite* makeSpark(unsigned storage, const SparkBurst& burst, GameSprite::Listener* listener);

// A sprite of the frame storage on `layer`, its size set when `size` is given
// and its centre on `centre`.
AnimSprite* createCentredSprite(unsigned storage, int layer, const glm::vec2& centre,
                                unsigned spriteFlags = 0, const glm::vec2* size = nullptr);
// Moves a sprite by (sin angle, cos angle) × speed per second over the range.
GameSprite::Affector* createDrift(float angle, float speed, float start, float end);

} // namespace battle::view
