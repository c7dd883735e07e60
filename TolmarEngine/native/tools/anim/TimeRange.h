// A time window with an easing curve: the base of the game's sprite and UI
// affectors. Progress runs from 0 before the window to exactly 1 at its end.
// A plain value owned by its affector; main thread like the affector.
#pragma once

class TimeRange {
public:
    enum InterpolateType { Linear = 0, SineIn, SineOut, QuadIn, QuadOut, Step };
    using InterpolateFn = float (*)(float p);

    // Linear, time 0.
    TimeRange(float start, float end);
    TimeRange(int interpolateType, float start, float end);

    // Types outside 0..5 are reported and keep the curve.
    void setInterpolation(int interpolateType);
    // Time 0 with a new window; the curve is kept.
    void setRange(float start, float end);
    void update(float dt) { mTime += dt; }

    bool isWaiting() const { return mTime < mStart; }
    bool isRunning() const { return mStart <= mTime && mTime < mEnd; }
    bool isFinished() const { return mTime >= mEnd; }
    // 0 before the window, 1 from its end on, the curve of the elapsed share
    // in between.
    float getProgress() const;
    float getEnd() const { return mEnd; }

private:
    InterpolateFn mInterpolate = nullptr; // null is linear
    float mTime = 0.0f;
    float mStart;
    float mEnd;
};
