// The tutorial pilot in a run of the game through the host: its touches
// reach the game as the host delivers a scenario's, at the start of the next
// frame through the platform's touch screen in view points, and its record
// keeps the host's frame numbers. A record's touch made during frame N
// replays at frame N + 1: `scenario(1, unitsPerViewPoint())`. Main thread of
// the run.
#pragma once

#include "platform/host/host.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/touch_input.h"
#include "tests/support/game/tutorial_pilot.h"

namespace pilot_run {

inline void deliverNextFrame(uint32_t kind, const glm::vec2& at) {
    const double units = tutorial_pilot::unitsPerViewPoint();
    const kit::TouchPhase phase = kind == 0   ? kit::TouchPhase::Began
                                  : kind == 1 ? kit::TouchPhase::Moved
                                              : kit::TouchPhase::Ended;
    const kit::Point point{double(at.x) / units, double(at.y) / units};
    kit::RunLoop::main().post([phase, point] { kit::driver::sendTouches(phase, {{1, point}}); });
}

// The pilot's options for the run, with `base`'s allow-list and times.
inline tutorial_pilot::Options hostRunOptions(tutorial_pilot::Options base = {}) {
    base.deliver = deliverNextFrame;
    base.frameNumber = host::testing::headlessFrame;
    return base;
}

} // namespace pilot_run
