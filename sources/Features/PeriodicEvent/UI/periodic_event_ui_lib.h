// The least of the periodic event's UI library that other screens ask: the
// way into the event (least neighbour: counts the calls). Main thread only.
#pragma once

#include <cstdint>

namespace periodic_event::ui::lib {

// To the mode map while the event is locked, else to its map page or, while
// a mission runs, its event page.
void goToEvent();

namespace testing {
uint32_t goToEventCalls();
void reset();
} // namespace testing

} // namespace periodic_event::ui::lib
