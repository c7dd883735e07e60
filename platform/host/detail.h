// Internal: the pieces the two hosts share.
#pragma once

#include "platform/host/life_cycle.h"
#include "platform/host/options.h"
#include "platform/host/scenario.h"
#include "platform/kit/device_profile.h"

namespace host::detail {

// One turn of the main loop after the clock moved: timers and queued work unless
// suspended, then layout and one display refresh unless in the background.
void turn(LifeCycle& life);
// True once SIGINT or SIGTERM arrived.
bool stopRequested();
void applyCommand(const ScenarioCommand& command, LifeCycle& life);

int runHeadless(const Options& options, LifeCycle& life, const Scenario& scenario);
int runWindow(const Options& options, LifeCycle& life, const kit::DeviceProfile& profile);

} // namespace host::detail
