#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"

namespace periodic_event::ui::lib {
namespace periodic_event_ui_lib {
uint32_t gGoToEventCalls = 0;
uint32_t gTimeOutPopupCalls = 0;
} // namespace periodic_event_ui_lib

void goToEvent() {
    ++periodic_event_ui_lib::gGoToEventCalls;
}

void showTimeOutPopup(bool) {
    ++periodic_event_ui_lib::gTimeOutPopupCalls;
}

uint32_t testing::goToEventCalls() {
    return periodic_event_ui_lib::gGoToEventCalls;
}

uint32_t testing::timeOutPopupCalls() {
    return periodic_event_ui_lib::gTimeOutPopupCalls;
}

void testing::reset() {
    periodic_event_ui_lib::gGoToEventCalls = 0;
    periodic_event_ui_lib::gTimeOutPopupCalls = 0;
}

} // namespace periodic_event::ui::lib
