// The least of the periodic event's UI library that other screens ask: the
// way into the event and the time-over notice (least neighbour: both count
// their calls). Main thread only.
#pragma once

#include <cstdint>

namespace periodic_event::ui::lib {

// To the mode map while the event is locked, else to its map page or, while
// a mission runs, its event page.
void goToEvent();
// Tells the player that the mission ran out of time; `leave` takes the
// player to the event's map page once it closes.
void showTimeOutPopup(bool leave);

namespace testing {
uint32_t goToEventCalls();
uint32_t timeOutPopupCalls();
// The `leave` of the last time-over notice.
bool lastTimeOutLeave();
void reset();
} // namespace testing

} // namespace periodic_event::ui::lib
