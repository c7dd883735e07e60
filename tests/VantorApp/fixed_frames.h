// What a run whose frames are compared with goldens fixes around the game
// root: the engine's ticks on the host's virtual clock, the platform's draws
// from one seeded sequence, and a keeper of the frames the run asks for.
// Main thread of the run only.
#pragma once

#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/math/math_common.h"
#include "platform/kit/clock.h"
#include "tests/VantorApp/frame_keeper.h"

#include <cstdint>
#include <random>

namespace game_run {

class FixedFrames {
public:
    FrameKeeper& keeper() { return mKeeper; }

    // Before the game root starts.
    void fix() {
        tools::setTickSource(kit::absoluteTicks);
        draws().seed(7);
        math::setRandomSource(draw);
        mKeeper.clear();
        mKeeper.install();
    }
    // After the game root has stopped.
    void release() {
        mKeeper.uninstall();
        math::setRandomSource(nullptr);
        tools::setTickSource(nullptr);
    }

private:
    static std::mt19937& draws() {
        static std::mt19937 sequence;
        return sequence;
    }
    static uint32_t draw() { return uint32_t(draws()()); }

    FrameKeeper mKeeper;
};

} // namespace game_run
