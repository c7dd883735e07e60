// The periodic event's UI helpers that other screens ask: the way into the
// event and the time-over dialog. Main thread only.
#pragma once

namespace periodic_event::ui::lib {

// To the mode map while the event is locked (nothing when it shows already),
// else to the event's map page, or, while a mission runs, its event page; an
// event out of date is fetched first.
void goToEvent();
// Clears the event's time-over flag and tells the player that the mission
// ran out of time; with `openEvent` its OK leads into the event.
void showTimeOutPopup(bool openEvent);

} // namespace periodic_event::ui::lib
