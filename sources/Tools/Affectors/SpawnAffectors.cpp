#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

int cRandom() {
    return std::rand();
}

EmitterAffector::RandomSource gEmitterRandom = cRandom;

// 2^-31: rand() of 0..2^31-1 as a share in 0..1.
constexpr float kRandomScale = 1.0f / 2147483648.0f;

} // namespace

// ---- EmitterAffector

EmitterAffector::EmitterAffector(GameSpriteTemplate* spriteTemplate, int layer, bool copyRotation,
                                 float start, float end, float baseInterval, float randomInterval)
    : TimeRangeAffector(TimeRange::Linear, start, end), mTemplate(spriteTemplate),
      mBaseInterval(baseInterval), mRandomInterval(randomInterval), mLayer(layer),
      mCopyRotation(copyRotation) {}

void EmitterAffector::setRandomSource(RandomSource source) {
    gEmitterRandom = source ? source : cRandom;
}

void EmitterAffector::_drawInterval() {
    mInterval = mBaseInterval + float(gEmitterRandom()) * kRandomScale * mRandomInterval;
}

void EmitterAffector::_emitAt(GameSprite* owner, const glm::vec2& point) {
    GameSprite* emitted = mTemplate ? mTemplate->createSprite() : nullptr;
    if (!emitted)
        return;
    emitted->setPosition(point);
    Sprite* sprite = emitted->getSprite();
    sprite->setLayer(mLayer);
    if (mCopyRotation)
        sprite->setRotation(owner->getSprite()->getRotation());
}

bool EmitterAffector::update(GameSprite* owner, float step) {
    // The shortest interval a draw can give; at 0 or less the emission loop
    // would never end.
    const float shortest = mBaseInterval + std::min(mRandomInterval, 0.0f);
    if (!TOLMAR_SOFT_ASSERT_MSG(shortest > 0.0f, "base %f, random %f", double(mBaseInterval),
                                double(mRandomInterval)))
        return false;
    TimeRangeAffector::update(owner, step);
    if (!isStarted())
        return true;
    const glm::vec2 centre = sprite_geometry::centreOf(*owner->getSprite());
    if (mFirstUpdate) {
        mLastPoint = centre;
        _drawInterval();
        mFirstUpdate = false;
    }
    mAccumulated += step;
    int emitted = 0;
    while (mInterval <= mAccumulated) {
        if (emitted == kMaxEmitsPerUpdate) {
            // A step this long (a stall) drops its backlog rather than
            // flooding the frame with sprites.
            mAccumulated = 0.0f;
            mLastPoint = centre;
            break;
        }
        const glm::vec2 point = mLastPoint + (centre - mLastPoint) * (mInterval / mAccumulated);
        _emitAt(owner, point);
        ++emitted;
        mAccumulated -= mInterval;
        _drawInterval();
        if (mInterval > mAccumulated)
            mLastPoint = point;
    }
    return !mRange.isFinished();
}

// ---- ChangeQueueAffector

ChangeQueueAffector::ChangeQueueAffector(int queue, int layer, float delay)
    : TimeRangeAffector(TimeRange::Linear, 0.0f, delay), mQueue(queue), mLayer(layer) {}

bool ChangeQueueAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (!mRange.isFinished())
        return true;
    const int oldQueue = owner->_getQueue();
    vary::remove(owner);
    if (vary::add(owner, mQueue))
        owner->getSprite()->setLayer(mLayer);
    else if (oldQueue >= 0)
        vary::add(owner, oldQueue);
    return false;
}

// ---- LoopAnotherAffector

LoopAnotherAffector::LoopAnotherAffector(GameSprite::Affector* held, float firstDelay, float period)
    : TimeRangeAffector(TimeRange::Linear, 0.0f, firstDelay), mPeriod(period), mHeld(held) {}

LoopAnotherAffector::LoopAnotherAffector(const LoopAnotherAffector& other)
    : TimeRangeAffector(other), mPeriod(other.mPeriod), mHeld(other.mHeld ? other.mHeld->clone() : nullptr) {}

LoopAnotherAffector::~LoopAnotherAffector() {
    if (mHeld)
        mHeld->release();
}

bool LoopAnotherAffector::update(GameSprite* owner, float step) {
    TimeRangeAffector::update(owner, step);
    if (mRange.isFinished()) {
        mRange.setRange(0.0f, mPeriod);
        if (mHeld)
            owner->addAffector(mHeld->clone());
    }
    return true;
}
