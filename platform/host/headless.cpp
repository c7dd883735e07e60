#include "TolmarEngine/native/core/work_in_flight.h"
#include "platform/host/detail.h"
#include "platform/host/host.h"
#include "platform/kit/clock.h"

#include <chrono>
#include <thread>

namespace host::detail {
namespace {

constexpr double kWaitSlice = 0.1;

long gFrame = -1;

} // namespace

// Each frame: the scenario's commands of that frame, the player's turn, one
// fixed clock step, then one turn of the loop. The run ends after the asked
// frames, at "terminate", when the player is done or at a stop signal. A run without a frame count keeps pace with the wall clock
// instead of spinning; a counted run goes as fast as it can. Either way, the
// engine's requests, downloads and loader runs in flight are waited for before
// a step (each up to its own limit), so their answers land in the same frame on
// any machine. In the background the loaders wait for the foreground, so
// nothing is waited for there.
int runHeadless(const Options& options, LifeCycle& life, const Scenario& scenario,
                const std::function<bool()>& play) {
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0;
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        gFrame = frame;
        if (options.frames == 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * options.fixedStep));
        while (next < scenario.commands.size() && scenario.commands[next].frame <= frame)
            applyCommand(scenario.commands[next++], life);
        if (play && !play())
            break;
        if (life.isTerminated() || stopRequested())
            break;
        // In slices, so a stop signal still ends the run at once.
        while (!life.isInBackground() && !stopRequested() && !work_in_flight::waitForAll(kWaitSlice)) {
        }
        kit::driver::advanceClock(options.fixedStep);
        turn(life);
    }
    gFrame = -1;
    return 0;
}

} // namespace host::detail

namespace host::testing {

long headlessFrame() {
    return detail::gFrame;
}

} // namespace host::testing
