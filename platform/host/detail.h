// Internal: the pieces the two hosts share.
#pragma once

#include "platform/host/life_cycle.h"
#include "platform/host/options.h"
#include "platform/host/scenario.h"
#include "platform/kit/device_profile.h"
#include "platform/metal/png_image.h"

#include <functional>
#include <string>

namespace host::detail {

// One turn of the main loop after the clock moved: timers and queued work unless
// suspended, then layout and one display refresh unless in the background.
void turn(LifeCycle& life);
// True once SIGINT or SIGTERM arrived.
bool stopRequested();
void applyCommand(const ScenarioCommand& command, LifeCycle& life);
// Saves the `number`-th shown frame as DIR/frame_NNNNN.png; both hosts name
// their screenshots this way so runs can be compared file by file.
void writeFrame(const std::string& dir, long number, const png_io::Image& image);
void writeFrame(const std::string& path, const png_io::Image& image);

// `play`, when given, is called as each frame starts, after the scenario's
// commands; false ends the run.
int runHeadless(const Options& options, LifeCycle& life, const Scenario& scenario,
                const std::function<bool()>& play);
int runWindow(const Options& options, LifeCycle& life, const kit::DeviceProfile& profile);

} // namespace host::detail
