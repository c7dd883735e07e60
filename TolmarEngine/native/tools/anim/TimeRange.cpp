#include "TolmarEngine/native/tools/anim/TimeRange.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <cmath>

namespace {

// A little below pi/2, as the curves have always used it.
constexpr float kHalfPi = 1.570795f;

float linear(float p) {
    return p;
}
float sineIn(float p) {
    return 1.0f - std::cos(p * kHalfPi);
}
float sineOut(float p) {
    return std::sin(p * kHalfPi);
}
float quadIn(float p) {
    return p * p;
}
float quadOut(float p) {
    return 1.0f - (1.0f - p) * (1.0f - p);
}
float step(float p) {
    return p >= 1.0f ? 1.0f : 0.0f;
}

constexpr TimeRange::InterpolateFn kCurves[] = {linear, sineIn, sineOut, quadIn, quadOut, step};

} // namespace

TimeRange::TimeRange(float start, float end) : mStart(start), mEnd(end) {}

TimeRange::TimeRange(int interpolateType, float start, float end) : mStart(start), mEnd(end) {
    setInterpolation(interpolateType);
}

void TimeRange::setInterpolation(int interpolateType) {
    if (unsigned(interpolateType) > Step) {
        TOLMAR_SOFT_ASSERT(!"Invalid interpolate type!");
        return;
    }
    mInterpolate = kCurves[interpolateType];
}

void TimeRange::setRange(float start, float end) {
    mTime = 0.0f;
    mStart = start;
    mEnd = end;
}

float TimeRange::getProgress() const {
    if (mTime < mStart)
        return 0.0f;
    if (mTime >= mEnd)
        return 1.0f;
    const float p = (mTime - mStart) / (mEnd - mStart);
    return mInterpolate ? mInterpolate(p) : p;
}
