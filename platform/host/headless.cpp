#include "platform/host/detail.h"
#include "platform/kit/clock.h"

#include <chrono>
#include <thread>

namespace host::detail {

// Each frame: the scenario's commands of that frame, one fixed clock step, then
// one turn of the loop. The run ends after the asked frames, at "terminate" or
// at a stop signal. A run without a frame count keeps pace with the wall clock
// instead of spinning; a counted run goes as fast as it can.
int runHeadless(const Options& options, LifeCycle& life, const Scenario& scenario) {
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0;
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (options.frames == 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * options.fixedStep));
        while (next < scenario.commands.size() && scenario.commands[next].frame <= frame)
            applyCommand(scenario.commands[next++], life);
        if (life.isTerminated() || stopRequested())
            break;
        kit::driver::advanceClock(options.fixedStep);
        turn(life);
    }
    return 0;
}

} // namespace host::detail
