// Collected rewards flying to their icons: the least of it the pages ask for,
// counting the stops of every pending flight. Main thread only.
#pragma once

namespace collect_effect {

void stopAll();

namespace testing {
int stopCount();
void reset();
} // namespace testing

} // namespace collect_effect
