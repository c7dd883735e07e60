// A headless frame driver for tests: a virtual clock behind the engine's tick
// counter and frames of app::update and app::draw at a fixed step. Main thread
// only; create the pump before app::init so the engine clock starts on it.
#pragma once

#include <functional>

namespace test_support {

class FramePump {
public:
    explicit FramePump(float step = 1.0f / 60.0f);
    ~FramePump();
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    // Moves the virtual clock on by `seconds` without a frame.
    void advance(double seconds);
    // One frame: the clock moves by the step, then app::update and app::draw.
    void frame();
    // Frames until `done` holds (checked before each frame); the number of
    // frames it took, or -1 when `maxFrames` were not enough.
    int pumpUntil(const std::function<bool()>& done, int maxFrames = 600);
    // The same for results of worker threads: each frame also waits 1 ms of
    // real time, at most `timeoutMs` in all. The default limit is meant never to
    // be reached on a busy machine: only a wait that fails ends there.
    int pumpUntilReal(const std::function<bool()>& done, unsigned timeoutMs = 60000);

    float step() const { return mStep; }

    // Runs each frame's update and draw inside the shell's frame bracket
    // (a Metal view's start and finish); without one they run bare.
    using FrameBracket = std::function<void(const std::function<void()>& updateAndDraw)>;
    void setFrameBracket(FrameBracket bracket) { mBracket = std::move(bracket); }

private:
    float mStep;
    FrameBracket mBracket;
};

} // namespace test_support
