// The waiting ring shown while a request runs: the least of it the pages ask
// for, counting its stops. Main thread only.
#pragma once

namespace requests_ui_indicator {

// Harmless when nothing is shown.
void stop();

namespace testing {
int stopCount();
void reset();
} // namespace testing

} // namespace requests_ui_indicator
