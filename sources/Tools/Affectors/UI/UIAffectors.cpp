#include "sources/Tools/Affectors/UI/UIAffectors.h"

#include "sources/Tools/Affectors/affector_math.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>

namespace {

using affector_math::kPi;
using affector_math::kTwoPi;

// Phase time within one period.
float advancePhase(float phase, float step, float period) {
    phase += step;
    if (phase >= period)
        phase -= period;
    return phase;
}

UIPImage* imageOf(UIElement* element) {
    return element->getProp<UIPImage>();
}

} // namespace

// ---- Alpha

AlphaUIAffector::AlphaUIAffector(bool recursive, bool fade, int interpolateType, float start, float end,
                                 float from, float to)
    : TimeRangeUIAffector(interpolateType, start, end), mRecursive(recursive), mFade(fade), mFrom(from),
      mTo(to) {}

void AlphaUIAffector::apply(UIElement* element, float alpha) const {
    if (mFade)
        element->setFadeAlpha(alpha, mRecursive);
    else
        element->setAlpha(alpha, mRecursive);
}

bool AlphaUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning())
        apply(element, lerp(mFrom, mTo));
    else if (mRange.isFinished())
        apply(element, mTo);
    return !mRange.isFinished();
}

PulseAlphaUIAffector::PulseAlphaUIAffector(bool recursive, bool fade, float start, float end, float period,
                                           float from, float to)
    : AlphaUIAffector(recursive, fade, TimeRange::Linear, start, end, from, to), mPeriod(period) {}

bool PulseAlphaUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning()) {
        mPhase = advancePhase(mPhase, step, mPeriod);
        const float rise = std::sin(mPhase / mPeriod * kPi);
        apply(element, std::fabs(mFrom + (mTo - mFrom) * rise));
    } else if (mRange.isFinished()) {
        apply(element, mTo);
    }
    return !mRange.isFinished();
}

// ---- Position

PositionUIAffector::PositionUIAffector(const glm::vec2& from, const glm::vec2& to, bool moveChildren,
                                       int interpolateType, float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to), mFromElement(false),
      mMoveChildren(moveChildren) {}

PositionUIAffector::PositionUIAffector(const glm::vec2& offset, bool moveChildren, int interpolateType,
                                       float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(0.0f), mTo(0.0f), mOffset(offset),
      mFromElement(true), mMoveChildren(moveChildren) {}

bool PositionUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mFromElement && isStarted()) {
        mFrom = element->getPos();
        mTo = mFrom + mOffset;
        mFromElement = false;
    }
    if (mRange.isRunning())
        element->setPos(lerp(mFrom, mTo), mMoveChildren);
    else if (mRange.isFinished())
        element->setPos(mTo, mMoveChildren);
    return !mRange.isFinished();
}

// ---- Scale and size

ScaleUIAffector::ScaleUIAffector(const glm::vec2& from, const glm::vec2& to, bool scaleChildren,
                                 int interpolateType, bool sprite, float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to), mScaleChildren(scaleChildren),
      mSprite(sprite) {}

ScaleUIAffector::ScaleUIAffector(bool scaleChildren, int interpolateType, bool sprite, float start, float end,
                                 float from, float to)
    : ScaleUIAffector(glm::vec2(from), glm::vec2(to), scaleChildren, interpolateType, sprite, start, end) {}

void ScaleUIAffector::apply(UIElement* element, const glm::vec2& scale) const {
    if (mSprite) {
        Sprite* sprite = nullptr;
        if (element->hasProp<UIPImage>())
            sprite = element->getProp<UIPImage>()->getSprite();
        else if (element->hasProp<UIPImageAnim>())
            sprite = element->getProp<UIPImageAnim>()->getSprite();
        else if (element->hasProp<UIPText>())
            sprite = element->getProp<UIPText>()->getTextSprite();
        if (sprite)
            sprite->setScale(scale);
        return;
    }
    if (mScaleChildren)
        element->scaleToSize(mBaseSize * scale, false);
    else
        element->setSize(mBaseSize * scale);
}

bool ScaleUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mBaseSize.x < 0.0f && mBaseSize.y < 0.0f)
        mBaseSize = element->getSize();
    TimeRangeUIAffector::update(wrapper, step);
    if (mRange.isRunning())
        apply(element, lerp(mFrom, mTo));
    else if (mRange.isFinished())
        apply(element, mTo);
    return !mRange.isFinished();
}

SizeUIAffector::SizeUIAffector(const glm::vec2& from, const glm::vec2& to, bool scaleChildren,
                               int interpolateType, float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to), mScaleChildren(scaleChildren) {}

bool SizeUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (!isStarted())
        return true;
    const glm::vec2 size = mRange.isFinished() ? mTo : lerp(mFrom, mTo);
    if (mScaleChildren)
        element->scaleToSize(size, false);
    else
        element->setSize(size);
    return !mRange.isFinished();
}

// ---- Rotation

RotateUIAffector::RotateUIAffector(int interpolateType, float start, float end, float from, float to)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to), mBySpeed(false) {}

RotateUIAffector::RotateUIAffector(float start, float end, float speed)
    : TimeRangeUIAffector(TimeRange::Linear, start, end), mSpeed(speed), mBySpeed(true) {}

bool RotateUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    UIPImage* image = imageOf(element);
    if (mBySpeed) {
        if (mRange.isRunning())
            image->setRotation(image->getRotation() + mSpeed * step);
    } else if (mRange.isRunning()) {
        image->setRotation(lerp(mFrom, mTo));
    } else if (mRange.isFinished()) {
        image->setRotation(mTo);
    }
    return !mRange.isFinished();
}

TurnBaseRotateUIAffector::TurnBaseRotateUIAffector(float start, float end, float interval, float stepAngle)
    : TimeRangeUIAffector(TimeRange::Linear, start, end), mInterval(interval), mStepAngle(stepAngle) {}

bool TurnBaseRotateUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning()) {
        mAccumulated += step;
        if (mAccumulated >= mInterval) {
            mAccumulated -= mInterval;
            UIPImage* image = imageOf(element);
            image->setRotation(image->getRotation() + mStepAngle);
        }
    }
    return !mRange.isFinished();
}

SwingUIAffector::SwingUIAffector(float start, float end, float period, float baseAngle, float amplitude)
    : TimeRangeUIAffector(TimeRange::Linear, start, end), mPeriod(period), mBase(baseAngle),
      mAmplitude(amplitude) {}

bool SwingUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning()) {
        mPhase = advancePhase(mPhase, step, mPeriod);
        imageOf(element)->setRotation(mBase + mAmplitude * std::sin(mPhase / mPeriod * kTwoPi));
    } else if (mRange.isFinished()) {
        imageOf(element)->setRotation(mBase);
    }
    return !mRange.isFinished();
}

// ---- Scrolling

ScrollUIAffector::ScrollUIAffector(const glm::vec2& from, const glm::vec2& to, int interpolateType,
                                   float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to) {}

bool ScrollUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning())
        element->getProp<UIPScroller>()->scrollTo(lerp(mFrom, mTo));
    else if (mRange.isFinished())
        element->getProp<UIPScroller>()->scrollTo(mTo);
    return !mRange.isFinished();
}

DynamicScrollUIAffector::DynamicScrollUIAffector(float start, float end, float speed)
    : TimeRangeUIAffector(TimeRange::Linear, start, end), mSpeed(speed) {}

bool DynamicScrollUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (mRange.isRunning() &&
        !element->getProp<UIPDynamicScroller>()->scrollForced(glm::vec2(mSpeed * step, mSpeed * step)))
        return false;
    return !mRange.isFinished();
}

// ---- Bars

namespace {

constexpr unsigned kFullBar = 100;

} // namespace

ProgressBarUIAffector::ProgressBarUIAffector(unsigned from, unsigned to, int interpolateType, float start,
                                             float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(float(std::min(from, kFullBar))),
      mTo(float(std::min(to, kFullBar))) {}

ProgressBarUIAffector::ProgressBarUIAffector(unsigned to, int interpolateType, float start, float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(-1.0f), mTo(float(std::min(to, kFullBar))) {}

bool ProgressBarUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (!isStarted())
        return true;
    UIPBar* bar = element->getProp<UIPBar>();
    if (mFrom < 0.0f)
        mFrom = bar->getValue();
    bar->setValue(mRange.isFinished() ? mTo : lerp(mFrom, mTo));
    return !mRange.isFinished();
}

// ---- Texts, visibility and sounds

CounterUIAffector::CounterUIAffector(int from, int to, const char* format, int interpolateType, float start,
                                     float end)
    : TimeRangeUIAffector(interpolateType, start, end), mFrom(from), mTo(to), mShown(from),
      mFormat(format ? format : "%s") {}

bool CounterUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    int value = mFrom;
    if (mRange.isFinished())
        value = mTo;
    else if (mRange.isRunning())
        value = mFrom + int(mRange.getProgress() * float(mTo - mFrom));
    if (value != mShown) {
        mShown = value;
        String text(mFormat);
        text.replace("%s", ui_tools::numberToString(value, false).data());
        element->getProp<UIPText>()->setText(text.data());
    }
    return !mRange.isFinished();
}

VisibleUIAffector::VisibleUIAffector(bool visible, float delay)
    : TimeRangeUIAffector(TimeRange::Linear, 0.0f, delay), mVisible(visible) {}

bool VisibleUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    UIElement* element = wrapper->getValidElement();
    if (!element)
        return false;
    if (!mRange.isFinished())
        return true;
    element->setVisible(mVisible);
    return false;
}

PlaySFXUIAffector::PlaySFXUIAffector(const char* eventName, float delay)
    : TimeRangeUIAffector(TimeRange::Linear, 0.0f, delay), mEventName(eventName ? eventName : "") {}

bool PlaySFXUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    if (!mRange.isFinished())
        return true;
    tolmar_fmod::playEvent(mEventName.data());
    return false;
}

// ---- Repeating another affector

LoopAnotherUIAffector::LoopAnotherUIAffector(UIAffectorsWrapper::UIAffector* held, float firstDelay,
                                             float period)
    : TimeRangeUIAffector(TimeRange::Linear, 0.0f, firstDelay), mPeriod(period), mHeld(held) {}

LoopAnotherUIAffector::LoopAnotherUIAffector(const LoopAnotherUIAffector& other)
    : TimeRangeUIAffector(other), mPeriod(other.mPeriod),
      mHeld(other.mHeld ? other.mHeld->clone() : nullptr) {}

LoopAnotherUIAffector::~LoopAnotherUIAffector() {
    if (mHeld)
        mHeld->release();
}

bool LoopAnotherUIAffector::update(UIAffectorsWrapper* wrapper, float step) {
    TimeRangeUIAffector::update(wrapper, step);
    if (mRange.isFinished()) {
        mRange.setRange(0.0f, mPeriod);
        if (mHeld)
            wrapper->addAffector(mHeld->clone());
    }
    return true;
}
