// The game's UI affectors: fades, moves, scales, resizes, turns, swings,
// scrolls, bar fills, counters, visibility switches and timed sounds of the
// element of a UIAffectorsWrapper, each over a time range. Main thread only.
// Each is made with new and owned by the wrapper it is added to.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <glm/vec2.hpp>

// The base of the UI affectors with a time range, which every update advances
// before the subclass acts on it.
class TimeRangeUIAffector : public UIAffectorsWrapper::UIAffector {
public:
    TimeRangeUIAffector(int interpolateType, float start, float end) : mRange(interpolateType, start, end) {}
    bool update(UIAffectorsWrapper*, float step) override {
        mRange.update(step);
        return true;
    }
    float getEnd() const override { return mRange.getEnd(); }

protected:
    bool isStarted() const { return !mRange.isWaiting(); }
    // from + (to - from) × progress.
    template <class T> T lerp(const T& from, const T& to) const {
        return from + (to - from) * mRange.getProgress();
    }

    TimeRange mRange;
};

// The element's own alpha, or with `fade` its fade alpha; `recursive` passes
// it to every descendant.
class AlphaUIAffector : public TimeRangeUIAffector {
public:
    AlphaUIAffector(bool recursive, bool fade, int interpolateType, float start, float end, float from,
                    float to);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new AlphaUIAffector(*this); }

protected:
    void apply(UIElement* element, float alpha) const;

    bool mRecursive;
    bool mFade;
    float mFrom;
    float mTo;
};

// One rise and fall of the alpha per period.
class PulseAlphaUIAffector : public AlphaUIAffector {
public:
    PulseAlphaUIAffector(bool recursive, bool fade, float start, float end, float period, float from,
                         float to);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new PulseAlphaUIAffector(*this); }

private:
    float mPeriod;
    float mPhase = 0.0f;
};

// Moves the element from `from` to `to`; the offset form starts where the
// element stands when the range starts.
class PositionUIAffector : public TimeRangeUIAffector {
public:
    PositionUIAffector(const glm::vec2& from, const glm::vec2& to, bool moveChildren, int interpolateType,
                       float start, float end);
    PositionUIAffector(const glm::vec2& offset, bool moveChildren, int interpolateType, float start,
                       float end);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new PositionUIAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
    glm::vec2 mOffset{0.0f};
    bool mFromElement;
    bool mMoveChildren;
};

// Scales the element's size as it was at the first update, or with `sprite`
// the sprite of its image, animated image or text.
class ScaleUIAffector : public TimeRangeUIAffector {
public:
    ScaleUIAffector(const glm::vec2& from, const glm::vec2& to, bool scaleChildren, int interpolateType,
                    bool sprite, float start, float end);
    ScaleUIAffector(bool scaleChildren, int interpolateType, bool sprite, float start, float end, float from,
                    float to);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new ScaleUIAffector(*this); }

private:
    void apply(UIElement* element, const glm::vec2& scale) const;

    glm::vec2 mFrom;
    glm::vec2 mTo;
    glm::vec2 mBaseSize{-1.0f, -1.0f};
    bool mScaleChildren;
    bool mSprite;
};

class SizeUIAffector : public TimeRangeUIAffector {
public:
    SizeUIAffector(const glm::vec2& from, const glm::vec2& to, bool scaleChildren, int interpolateType,
                   float start, float end);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new SizeUIAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
    bool mScaleChildren;
};

// The rotation of the element's image: from `from` to `to`, or turning at a
// speed (degrees per second) while the range runs.
class RotateUIAffector : public TimeRangeUIAffector {
public:
    RotateUIAffector(int interpolateType, float start, float end, float from, float to);
    RotateUIAffector(float start, float end, float speed);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new RotateUIAffector(*this); }

private:
    float mFrom = 0.0f;
    float mTo = 0.0f;
    float mSpeed = 0.0f;
    bool mBySpeed;
};

// Turns the element's image by a fixed angle each time an interval has
// passed, at most once per update.
class TurnBaseRotateUIAffector : public TimeRangeUIAffector {
public:
    TurnBaseRotateUIAffector(float start, float end, float interval, float stepAngle);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new TurnBaseRotateUIAffector(*this); }

private:
    float mInterval;
    float mStepAngle;
    float mAccumulated = 0.0f;
};

// Swings the element's image around a base angle; back at the base at the end.
class SwingUIAffector : public TimeRangeUIAffector {
public:
    SwingUIAffector(float start, float end, float period, float baseAngle, float amplitude);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new SwingUIAffector(*this); }

private:
    float mPeriod;
    float mBase;
    float mAmplitude;
    float mPhase = 0.0f;
};

// Scrolls the element's scroller (made when missing) from one offset to another.
class ScrollUIAffector : public TimeRangeUIAffector {
public:
    ScrollUIAffector(const glm::vec2& from, const glm::vec2& to, int interpolateType, float start, float end);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new ScrollUIAffector(*this); }

private:
    glm::vec2 mFrom;
    glm::vec2 mTo;
};

// Fills the element's bar between two percentages (at most 100); the second
// form starts from the bar's value when its range starts.
class ProgressBarUIAffector : public TimeRangeUIAffector {
public:
    ProgressBarUIAffector(unsigned from, unsigned to, int interpolateType, float start, float end);
    ProgressBarUIAffector(unsigned to, int interpolateType, float start, float end);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new ProgressBarUIAffector(*this); }

private:
    float mFrom; // negative until taken from the bar
    float mTo;
};

// Scrolls the element's dynamic list at a speed; ends when the list refuses.
class DynamicScrollUIAffector : public TimeRangeUIAffector {
public:
    DynamicScrollUIAffector(float start, float end, float speed);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new DynamicScrollUIAffector(*this); }

private:
    float mSpeed;
};

// Counts a number in the element's text: the text is set only when the shown
// value changes, so the start value is never written.
class CounterUIAffector : public TimeRangeUIAffector {
public:
    // `format` holds one "%s" for the number.
    CounterUIAffector(int from, int to, const char* format, int interpolateType, float start, float end);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new CounterUIAffector(*this); }

private:
    int mFrom;
    int mTo;
    int mShown;
    String mFormat;
};

// Shows or hides the element and its descendants once the delay has passed.
class VisibleUIAffector : public TimeRangeUIAffector {
public:
    VisibleUIAffector(bool visible, float delay);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new VisibleUIAffector(*this); }

private:
    bool mVisible;
};

// Plays a sound event once the delay has passed.
class PlaySFXUIAffector : public TimeRangeUIAffector {
public:
    PlaySFXUIAffector(const char* eventName, float delay);
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new PlaySFXUIAffector(*this); }

private:
    String mEventName;
};

// Adds a clone of the held affector to the wrapper after the first delay and
// then once every period; never ends, so its wrapper never ends by itself.
class LoopAnotherUIAffector : public TimeRangeUIAffector {
public:
    LoopAnotherUIAffector(UIAffectorsWrapper::UIAffector* held, float firstDelay, float period);
    LoopAnotherUIAffector(const LoopAnotherUIAffector& other);
    LoopAnotherUIAffector& operator=(const LoopAnotherUIAffector&) = delete;
    ~LoopAnotherUIAffector() override;
    bool update(UIAffectorsWrapper* wrapper, float step) override;
    UIAffector* clone() const override { return new LoopAnotherUIAffector(*this); }

private:
    float mPeriod;
    UIAffectorsWrapper::UIAffector* mHeld;
};
