#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/affector_math.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

#include <cmath>

namespace {

using affector_math::kPi;

constexpr float kPathProbe = 0.02f;

} // namespace

FollowPositionAffector::FollowPositionAffector(affector_targets::TargetHandle target, const glm::vec2& offset,
                                               float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mTarget(target), mOffset(offset) {}

bool FollowPositionAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    const Sprite* target = affector_targets::resolve(mTarget);
    if (!target)
        return false;
    if (isStarted())
        owner->getSprite()->setPosition(target->getPosition() + mOffset);
    return !mRange.isFinished();
}

PositionAffector::PositionAffector(const glm::vec2& from, const glm::vec2& to, float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to) {}

bool PositionAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (isStarted())
        sprite_geometry::centreAt(*owner->getSprite(), mFrom + (mTo - mFrom) * mRange.getProgress());
    return !mRange.isFinished();
}

OffsetAffector::OffsetAffector(const glm::vec2& from, const glm::vec2& to, float start, float end)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to) {}

bool OffsetAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (isStarted()) {
        Sprite* sprite = owner->getSprite();
        sprite->setPosition(sprite->getPosition() + mFrom + (mTo - mFrom) * mRange.getProgress());
    }
    return !mRange.isFinished();
}

OffsetRotatePosAffector::OffsetRotatePosAffector(const glm::vec2& radii, float start, float end, float angle,
                                                 float angularSpeed)
    : TimeRangeAffector(TimeRange::Linear, start, end), mRadii(radii), mAngle(angle),
      mAngularSpeed(angularSpeed) {}

bool OffsetRotatePosAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isRunning()) {
        mAngle += mAngularSpeed * step;
        Sprite* sprite = owner->getSprite();
        sprite->setPosition(sprite->getPosition() +
                            glm::vec2(mRadii.x * std::cos(mAngle), mRadii.y * std::sin(mAngle)));
    }
    return !mRange.isFinished();
}

VelocityAffector::VelocityAffector(const glm::vec2& velocity, const glm::vec2& acceleration, float start,
                                   float end, float accelerationStart, float accelerationEnd)
    : TimeRangeAffector(TimeRange::Linear, start, end),
      mAccelerationWindow(accelerationStart, accelerationEnd), mVelocity(velocity),
      mAcceleration(acceleration) {}

bool VelocityAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    mAccelerationWindow.update(step);
    if (isStarted()) {
        // Only the window's start counts: the acceleration never stops by itself.
        if (!mAccelerationWindow.isWaiting())
            mVelocity += mAcceleration * step;
        Sprite* sprite = owner->getSprite();
        sprite->setPosition(sprite->getPosition() + mVelocity * step);
    }
    return !mRange.isFinished();
}

PositionWithGravitationAffector::PositionWithGravitationAffector(const glm::vec2& from, const glm::vec2& to,
                                                                 float start, float end, float height)
    : TimeRangeAffector(TimeRange::Linear, start, end), mFrom(from), mTo(to), mHeight(height) {}

glm::vec2 PositionWithGravitationAffector::pointAt(float p) const {
    const float arc = 2.0f * p - 1.0f;
    return {mFrom.x + (mTo.x - mFrom.x) * p, mFrom.y + (mTo.y - mFrom.y) * p - mHeight * (1.0f - arc * arc)};
}

bool PositionWithGravitationAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (isStarted()) {
        const float k = mRange.getProgress();
        Sprite* sprite = owner->getSprite();
        sprite_geometry::centreAt(*sprite, pointAt(k));
        const glm::vec2 along = pointAt(k + kPathProbe) - pointAt(k - kPathProbe);
        sprite->setRotation(std::atan2(along.y, along.x) * 180.0f / kPi);
    }
    return !mRange.isFinished();
}
