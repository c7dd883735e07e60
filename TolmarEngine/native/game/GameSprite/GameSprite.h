// Game sprites: a sprite brought to life by time inside a frame queue, moved,
// faded or otherwise changed by its affectors until the last one is done.
// Main thread only. The queue owns a game sprite (it deletes itself when it
// finishes or its queue is cleared); a game sprite owns its affectors and,
// with flag 1, its sprite.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/flag_set.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <glm/vec2.hpp>

class Sprite;

class GameSprite : public Vary, public FlagSet<unsigned char, unsigned char> {
public:
    enum Flag : unsigned char {
        FLAG_OWNS_SPRITE = 1,
        FLAG_HIDE_AT_END = 2,
        FLAG_ANIMATED = 4, // the sprite is an AnimSprite advanced by every update
        FLAG_PAUSED = 8,
        FLAG_WAIT_ANIMATION = 16,
        FLAG_ORDERED_REMOVAL = 32,
    };
    static constexpr unsigned kMaxAffectors = 32;

    // A change of a game sprite over time.
    class Affector {
    public:
        virtual ~Affector() = default;
        // Disposes of the affector.
        virtual void release() { delete this; }
        // False when the affector is done.
        virtual bool update(GameSprite* owner, float step) = 0;
        // A new affector with the same settings and time state, owned by the caller.
        virtual Affector* clone() const = 0;
    };

    class Listener {
    public:
        // The game sprite is about to be removed and deleted: it finished or
        // its queue was cleared. Not told by GameSprite::destroy.
        virtual void onFinished(GameSprite* gameSprite) = 0;
        virtual ~Listener() = default;
    };

    // The queue used when a caller passes a negative one.
    static void setDefaultQueue(int defaultQueue);
    // Deletes every template.
    static void shutdown();
    // Null for a null sprite, a plain sprite with FLAG_ANIMATED, or a queue
    // that refuses it (the sprite is then destroyed or hidden as the flags say).
    static GameSprite* create(Sprite* sprite, unsigned char flags, Listener* listener, int queue);
    // Deletes the game sprite without telling its listener and nulls the pointer.
    static void destroy(GameSprite*& gameSprite);

    // Takes ownership in every case; false when 32 are held or there is no sprite.
    bool addAffector(Affector* affector);
    // Moves the sprite by the change of the game sprite's position (its centre).
    void setPosition(const glm::vec2& position);
    const glm::vec2& getPosition() const { return mPosition; }
    float getTime() const { return mTime; }
    unsigned getNumAffectors() const { return mAffectors.size(); }

    Sprite* getSprite() const;
    void pause();
    void resume();
    void setListener(Listener* listener);

    bool update(float step) override;
    void onRemoveFromVary() override;

private:
    GameSprite(Sprite* sprite, Listener* listener);
    ~GameSprite() override;

    Sprite* mSprite;
    glm::vec2 mPosition;
    float mTime = 0.0f;
    SimpleArray<Affector*, kMaxAffectors> mAffectors;
    Listener* mListener;
    bool mGameSpriteIsValid = true;
};
