// What the battle effects share to build their sprites: the list of the game
// sprites an effect made that still live, centred still sprites of a frame
// storage and the drift of a puff. Main thread only; the list only points at
// game sprites, which their queues own.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"

#include <glm/vec2.hpp>

#include <vector>

class AnimSprite;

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

// A sprite of the frame storage on `layer`, its size set when `size` is given
// and its centre on `centre`.
AnimSprite* createCentredSprite(unsigned storage, int layer, const glm::vec2& centre,
                                unsigned spriteFlags = 0, const glm::vec2* size = nullptr);
// Moves a sprite by (sin angle, cos angle) × speed per second over the range.
GameSprite::Affector* createDrift(float angle, float speed, float start, float end);

} // namespace battle::view
