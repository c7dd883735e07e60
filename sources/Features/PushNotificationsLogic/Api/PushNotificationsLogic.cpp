#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"

#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <memory>

namespace push_notifications_logic::api {
namespace push_notifications_logic_state {
std::unique_ptr<PushNotificationsLogic> gLogic;
} // namespace push_notifications_logic_state

PushNotificationsLogic* PushNotificationsLogic::get() {
    return push_notifications_logic_state::gLogic.get();
}

bool PushNotificationsLogic::requestPermission() {
    if (!canRequestPermission()) {
        TOLMAR_SOFT_ASSERT(!"canRequestPermission()");
        return false;
    }
    // At the front of the event's list, so listeners registered after the
    // request read the new state.
    regEvent<event::Id::PushRegistrationFinished>(
        [this](int success) { mAccessState = success ? AccessState::Granted : AccessState::Declined; },
        false);
    notification::registerForPush();
    return true;
}

PushNotificationsLogic* PushNotificationsLogic::testing::create() {
    push_notifications_logic_state::gLogic = std::make_unique<PushNotificationsLogic>();
    return get();
}

void PushNotificationsLogic::testing::remove() {
    push_notifications_logic_state::gLogic.reset();
}

} // namespace push_notifications_logic::api
