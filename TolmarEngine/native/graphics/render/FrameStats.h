// Per-frame timing and draw counts of the renderer, averaged over windows of
// half a second; for diagnostics only. Main thread, inside the renderer's
// frame (under the render lock); no lock of its own.
#pragma once

#include <cstdint>

class FrameStats {
public:
    enum Stat : int {
        Fps = 0,
        FrameTime,
        FrameInterval,
        DrawSprites,
        CollectedSprites,
        BatchedSprites,
        NumStats,
    };

    void beginFrame();
    // Adds to the current value and the window's sum; an unknown statistic is
    // reported and changes nothing.
    void add(int stat, double value);
    void endFrame();

    double getCurrent(int stat) const { return mCurrent[stat]; }
    double getAverage(int stat) const { return mAverage[stat]; }
    double getMax(int stat) const { return mMax[stat]; }
    int getFramesInWindow() const { return mFramesInWindow; }

private:
    double mCurrent[NumStats] = {};
    double mAverage[NumStats] = {};
    double mMax[NumStats] = {};
    double mSum[NumStats] = {};
    int mFramesInWindow = 0;
    uint64_t mFrameStart = 0;
    uint64_t mWindowStart = 0;
};
