#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"

namespace periodic_event::ui::lib {
namespace periodic_event_ui_lib {
uint32_t gGoToEventCalls = 0;
uint32_t gTimeOutPopupCalls = 0;
bool gLastTimeOutLeave = false;
} // namespace periodic_event_ui_lib

void goToEvent() {
    ++periodic_event_ui_lib::gGoToEventCalls;
}

void showTimeOutPopup(bool leave) {
    ++periodic_event_ui_lib::gTimeOutPopupCalls;
    periodic_event_ui_lib::gLastTimeOutLeave = leave;
}

uint32_t testing::goToEventCalls() {
    return periodic_event_ui_lib::gGoToEventCalls;
}

uint32_t testing::timeOutPopupCalls() {
    return periodic_event_ui_lib::gTimeOutPopupCalls;
}

bool testing::lastTimeOutLeave() {
    return periodic_event_ui_lib::gLastTimeOutLeave;
}

void testing::reset() {
    periodic_event_ui_lib::gGoToEventCalls = 0;
    periodic_event_ui_lib::gTimeOutPopupCalls = 0;
    periodic_event_ui_lib::gLastTimeOutLeave = false;
}

} // namespace periodic_event::ui::lib
