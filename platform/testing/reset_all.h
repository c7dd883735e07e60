// Restores every platform stand-in to its start state; tests call it between
// cases. Main thread.
#pragma once

namespace platform::testing {
void resetAll();
} // namespace platform::testing
