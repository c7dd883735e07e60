// The game's sprite affectors: moves, fades, scales, turns, recolours and
// re-layers of a game sprite over a time range, emitters of further sprites
// and repeaters of another affector. Main thread only (frame-queue updates).
// Each is made with new and owned by the game sprite it is added to; an
// emitter's template and a follow or glow target stay their owners'.
#pragma once

#include "sources/Tools/Affectors/TimeRangeAffector.h"
#include "sources/Tools/Affectors/affector_targets.h"

#include <glm/vec2.hpp>

class GameSpriteTemplate;

// ---- Position

// Places the sprite's corner at the target's corner + offset; ends when the
// target's handle no longer resolves.
class FollowPositionAffector : public TimeRangeAffector {
public:
    FollowPositionAffector(affector_targets::TargetHandle target, const glm::vec2& offset, float start,
                           float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new FollowPositionAffector(*this); }

private:
    affector_targets::TargetHandle mTarget;
    glm::vec2 mOffset;
};

// Centres the sprite on the way from `from` to `to`.
class PositionAffector : public TimeRangeAffector {
public:
    PositionAffector(const glm::vec2& from, const glm::vec2& to, float start, float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new PositionAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
};

// Adds the offset on the way from `from` to `to` to the sprite's position at
// every update: meant after an affector that sets the base position each frame.
class OffsetAffector : public TimeRangeAffector {
public:
    OffsetAffector(const glm::vec2& from, const glm::vec2& to, float start, float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new OffsetAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
};

// Adds a point of an ellipse turning at an angular speed (radians per second).
class OffsetRotatePosAffector : public TimeRangeAffector {
public:
    OffsetRotatePosAffector(const glm::vec2& radii, float start, float end, float angle, float angularSpeed);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new OffsetRotatePosAffector(*this); }

private:
    glm::vec2 mRadii;
    float mAngle;
    float mAngularSpeed;
};

// Moves by a velocity that the acceleration changes once its window has started.
class VelocityAffector : public TimeRangeAffector {
public:
    VelocityAffector(const glm::vec2& velocity, const glm::vec2& acceleration, float start, float end,
                     float accelerationStart, float accelerationEnd);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new VelocityAffector(*this); }

private:
    TimeRange mAccelerationWindow;
    glm::vec2 mVelocity;
    glm::vec2 mAcceleration;
};

// Flies along a parabola from `from` to `to` that peaks `height` above the
// chord's middle, turned along its path.
class PositionWithGravitationAffector : public TimeRangeAffector {
public:
    PositionWithGravitationAffector(const glm::vec2& from, const glm::vec2& to, float start, float end,
                                    float height);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new PositionWithGravitationAffector(*this); }
    // The path point at progress p.
    glm::vec2 pointAt(float p) const;

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
    float mHeight;
};

// ---- Look

class ScaleAffector : public TimeRangeAffector {
public:
    ScaleAffector(const glm::vec2& from, const glm::vec2& to, float start, float end);
    ScaleAffector(float start, float end, float from, float to);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new ScaleAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
};

class AlphaAffector : public TimeRangeAffector {
public:
    AlphaAffector(float start, float end, float from, float to);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new AlphaAffector(*this); }

private:
    float mFrom;
    float mTo;
};

// Degrees.
class RotateAffector : public TimeRangeAffector {
public:
    RotateAffector(float start, float end, float from, float to);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new RotateAffector(*this); }

private:
    float mFrom;
    float mTo;
};

// Turns by a fixed angle each time an interval has passed, at most once per update.
class TurnBaseRotateAffector : public TimeRangeAffector {
public:
    TurnBaseRotateAffector(float start, float end, float interval, float stepAngle);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new TurnBaseRotateAffector(*this); }

private:
    float mInterval;
    float mStepAngle;
    float mAccumulated = 0.0f;
};

// A pulsing alpha, faded in over its first half second and out over its last second.
class PulseAffector : public TimeRangeAffector {
public:
    PulseAffector(float start, float end, float halfPeriod, float amplitude, float base, float initialPhase);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new PulseAffector(*this); }

private:
    float mPhase;
    float mPeriod;
    float mBase;
    float mAmplitude;
    float mEnd;
};

// Advances the sprite's animation.
class AnimUpdateAffector : public TimeRangeAffector {
public:
    AnimUpdateAffector(float start, float end);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new AnimUpdateAffector(*this); }
};

// Keeps the sprite one layer above its target, mirrored, scaled and centred
// like it; ends when the target's handle no longer resolves.
class OrderGlowAffector : public TimeRangeAffector {
public:
    explicit OrderGlowAffector(affector_targets::TargetHandle target);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new OrderGlowAffector(*this); }

private:
    affector_targets::TargetHandle mTarget;
};

// Sets the colour (alpha kept) once the delay has passed.
class ColorAffector : public TimeRangeAffector {
public:
    ColorAffector(float delay, float red, float green, float blue);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new ColorAffector(*this); }

private:
    float mRed;
    float mGreen;
    float mBlue;
};

// ---- Spawning and re-queueing

// Emits sprites of a template along the sprite's way, one per interval (base +
// a random share of the random interval). An interval that can be 0 or less is
// refused when the affector is added; one update emits at most kMaxEmitsPerUpdate.
class EmitterAffector : public TimeRangeAffector {
public:
    static constexpr int kMaxEmitsPerUpdate = 64;
    using RandomSource = int (*)();

    EmitterAffector(GameSpriteTemplate* spriteTemplate, int layer, bool copyRotation, float start, float end,
                    float baseInterval, float randomInterval);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new EmitterAffector(*this); }

    // The draw behind the random share, 0..2^31-1 (C rand by default; null restores it).
    static void setRandomSource(RandomSource source);

private:
    void _drawInterval();
    void _emitAt(GameSprite* owner, const glm::vec2& point);

    GameSpriteTemplate* mTemplate;
    float mBaseInterval;
    float mRandomInterval;
    float mInterval = 0.0f;
    float mAccumulated = 0.0f;
    glm::vec2 mLastPoint{0.0f};
    bool mFirstUpdate = true;
    int mLayer;
    bool mCopyRotation;
};

// Moves the game sprite to another frame queue and render layer after a delay;
// when that queue refuses it, it goes back into its own.
class ChangeQueueAffector : public TimeRangeAffector {
public:
    ChangeQueueAffector(int queue, int layer, float delay);
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new ChangeQueueAffector(*this); }

private:
    int mQueue;
    int mLayer;
};

// Adds a clone of the held affector after the first delay and then once every
// period; never ends by itself. Owns the held affector.
class LoopAnotherAffector : public TimeRangeAffector {
public:
    LoopAnotherAffector(GameSprite::Affector* held, float firstDelay, float period);
    LoopAnotherAffector(const LoopAnotherAffector& other);
    LoopAnotherAffector& operator=(const LoopAnotherAffector&) = delete;
    ~LoopAnotherAffector() override;
    bool update(GameSprite* owner, float step) override;
    Affector* clone() const override { return new LoopAnotherAffector(*this); }

private:
    float mPeriod;
    GameSprite::Affector* mHeld;
};
