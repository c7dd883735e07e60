#include "tests/support/engine/frame_pump.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/task.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace test_support {
namespace {

// Starts away from 0 so that wrap-around and "since start" arithmetic is real.
constexpr uint64_t kVirtualStartNs = 1000000000000ull;
std::atomic<uint64_t> gVirtualNs{kVirtualStartNs};

uint64_t virtualTicks() {
    return gVirtualNs.load();
}

} // namespace

FramePump::FramePump(float step) : mStep(step) {
    gVirtualNs.store(kVirtualStartNs);
    tools::setTickSource(virtualTicks);
}

FramePump::~FramePump() {
    tools::setTickSource(nullptr);
}

void FramePump::advance(double seconds) {
    gVirtualNs.fetch_add(static_cast<uint64_t>(seconds * 1e9));
}

void FramePump::frame() {
    advance(mStep);
    const auto updateAndDraw = [this] {
        app::update(mStep);
        app::draw();
    };
    if (mBracket)
        mBracket(updateAndDraw);
    else
        updateAndDraw();
}

int FramePump::pumpUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frames = 0; frames <= maxFrames; ++frames) {
        if (done())
            return frames;
        if (frames < maxFrames)
            frame();
    }
    return -1;
}

int FramePump::pumpUntilReal(const std::function<bool()>& done, unsigned timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (int frames = 0;; ++frames) {
        if (done())
            return frames;
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace test_support
