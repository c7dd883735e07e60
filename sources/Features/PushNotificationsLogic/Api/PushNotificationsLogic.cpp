#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"

#include <memory>

namespace push_notifications_logic::api {
namespace push_notifications_logic_state {
std::unique_ptr<PushNotificationsLogic> gLogic;
} // namespace push_notifications_logic_state

PushNotificationsLogic* PushNotificationsLogic::get() {
    return push_notifications_logic_state::gLogic.get();
}

PushNotificationsLogic* PushNotificationsLogic::testing::create() {
    push_notifications_logic_state::gLogic = std::make_unique<PushNotificationsLogic>();
    return get();
}

void PushNotificationsLogic::testing::remove() {
    push_notifications_logic_state::gLogic.reset();
}

} // namespace push_notifications_logic::api
