#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"

namespace periodic_event::ui::lib {
namespace periodic_event_ui_lib {
uint32_t gGoToEventCalls = 0;
} // namespace periodic_event_ui_lib

void goToEvent() {
    ++periodic_event_ui_lib::gGoToEventCalls;
}

uint32_t testing::goToEventCalls() {
    return periodic_event_ui_lib::gGoToEventCalls;
}

void testing::reset() {
    periodic_event_ui_lib::gGoToEventCalls = 0;
}

} // namespace periodic_event::ui::lib
