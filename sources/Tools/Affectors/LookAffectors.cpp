#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/affector_math.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using affector_math::kPi;

// The glow lasts as long as its target.
constexpr float kGlowEnd = 999999.0f;

} // namespace

ScaleAffector::ScaleAffector(const glm::vec2& from, const glm::vec2& to, float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to) {}

ScaleAffector::ScaleAffector(float start, float end, float from, float to)
    : ScaleAffector(glm::vec2(from), glm::vec2(to), start, end) {}

bool ScaleAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning())
        owner->getSprite()->setScale(mFrom + (mTo - mFrom) * mRange.getProgress());
    else if (mRange.isFinished())
        owner->getSprite()->setScale(mTo);
    return !mRange.isFinished();
}

AlphaAffector::AlphaAffector(float start, float end, float from, float to)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to) {}

bool AlphaAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning())
        owner->getSprite()->setAlpha(mFrom + (mTo - mFrom) * mRange.getProgress());
    else if (mRange.isFinished())
        owner->getSprite()->setAlpha(mTo);
    return !mRange.isFinished();
}

RotateAffector::RotateAffector(float start, float end, float from, float to)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to) {}

bool RotateAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning())
        owner->getSprite()->setRotation(mFrom + (mTo - mFrom) * mRange.getProgress());
    else if (mRange.isFinished())
        owner->getSprite()->setRotation(mTo);
    return !mRange.isFinished();
}

TurnBaseRotateAffector::TurnBaseRotateAffector(float start, float end, float interval, float stepAngle)
    : TimeRangeAffector(TimeRange::Linear, start, end), mInterval(interval), mStepAngle(stepAngle) {}

bool TurnBaseRotateAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning()) {
        mAccumulated += step;
        if (mAccumulated >= mInterval) {
            mAccumulated -= mInterval;
            Sprite* sprite = owner->getSprite();
            sprite->setRotation(sprite->getRotation() + mStepAngle);
        }
    }
    return !mRange.isFinished();
}

PulseAffector::PulseAffector(float start, float end, float halfPeriod, float amplitude, float base,
                             float initialPhase)
    : TimeRangeAffector(TimeRange::Linear, start, end), mPhase(initialPhase), mPeriod(halfPeriod * 2.0f),
      mBase(base), mAmplitude(amplitude), mEnd(end) {}

bool PulseAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning()) {
        float envelope = mPhase < 0.5f ? std::max(2.0f * mPhase, 0.0f) : 1.0f;
        if (mPhase > mEnd - 1.0f)
            envelope = std::max(mEnd - mPhase, 0.0f);
        if (mEnd == std::numeric_limits<float>::infinity())
            envelope = 1.0f;
        mPhase += step;
        if (mPhase >= mPeriod)
            mPhase -= mPeriod;
        owner->getSprite()->setAlpha(envelope *
                                     std::fabs(mBase + mAmplitude * std::sin(2.0f * kPi * mPhase / mPeriod)));
    } else if (mRange.isFinished()) {
        owner->getSprite()->setAlpha(0.0f);
    }
    return !mRange.isFinished();
}

AnimUpdateAffector::AnimUpdateAffector(float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end) {}

bool AnimUpdateAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning())
        if (auto* animated = dynamic_cast<AnimSprite*>(owner->getSprite()))
            animated->update(step);
    return !mRange.isFinished();
}

OrderGlowAffector::OrderGlowAffector(affector_targets::TargetHandle target)
    : TimeRangeAffector(TimeRange::Linear, 0.0f, kGlowEnd), mTarget(target) {}

bool OrderGlowAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    const Sprite* target = affector_targets::resolve(mTarget);
    if (!target)
        return false;
    if (isStarted()) {
        Sprite* sprite = owner->getSprite();
        sprite->setLayer(target->getLayer() + 1);
        sprite->setFlag(SPRITE_FLAG_FLIP_X, target->hasFlag(SPRITE_FLAG_FLIP_X));
        sprite->setScale(target->getScale());
        sprite_geometry::centreAt(*sprite, sprite_geometry::centreOf(*target));
    }
    return !mRange.isFinished();
}

ColorAffector::ColorAffector(float delay, float red, float green, float blue)
    : TimeRangeAffector(TimeRange::Linear, 0.0f, delay), mRed(red), mGreen(green), mBlue(blue) {}

bool ColorAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    Sprite* sprite = owner->getSprite();
    if (!mRange.isFinished() || !sprite)
        return true;
    sprite->setRed(mRed);
    sprite->setGreen(mGreen);
    sprite->setBlue(mBlue);
    return false;
}
