// Worker jobs whose results a host stepping a virtual clock waits for before
// its next step: requests, downloads and loader runs. Main thread only, as
// task::run; the job handle follows task::run's rules.
#pragma once

#include "TolmarEngine/native/core/task.h"

namespace task {

// As task::run; the job also counts as work in flight (work_in_flight.h) until
// its result is ready for the pump, for at most `limitSeconds` of real time.
Job* runAwaited(JobFunction function, void* userData, const char* name, double limitSeconds);

} // namespace task
