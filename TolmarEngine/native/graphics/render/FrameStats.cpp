#include "TolmarEngine/native/graphics/render/FrameStats.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"

#include <algorithm>

namespace {
constexpr double kWindowMs = 500.0;
}

void FrameStats::beginFrame() {
    const double elapsed = tools::getElapsedMs(mFrameStart, &mFrameStart);
    if (mFramesInWindow == 0)
        mWindowStart = mFrameStart;
    for (int i = FrameTime; i < NumStats; ++i)
        mCurrent[i] = 0.0;
    mCurrent[Fps] = elapsed > 0.0 ? 1000.0 / elapsed : 0.0;
    mCurrent[FrameInterval] = elapsed;
    mSum[Fps] += mCurrent[Fps];
    mSum[FrameInterval] += elapsed;
}

void FrameStats::add(int stat, double value) {
    if (stat < 0 || stat >= NumStats) {
        TOLMAR_SOFT_ASSERT(!"Invalid stat type!");
        return;
    }
    mCurrent[stat] += value;
    mSum[stat] += value;
}

void FrameStats::endFrame() {
    ++mFramesInWindow;
    const double frameTime = tools::getElapsedMs(mFrameStart);
    mCurrent[FrameTime] += frameTime;
    mSum[FrameTime] += frameTime;

    uint64_t now = 0;
    if (tools::getElapsedMs(mWindowStart, &now) > kWindowMs) {
        for (int i = 0; i < NumStats; ++i) {
            mAverage[i] = mSum[i] / mFramesInWindow;
            mSum[i] = 0.0;
        }
        mWindowStart = now;
        mFramesInWindow = 0;
    }
    for (int i = 0; i < NumStats; ++i)
        mMax[i] = std::max(mMax[i], mCurrent[i]);
}
