#include "TolmarEngine/native/common/notification.h"

#include "TolmarEngine/native/core/standin.h"

namespace notification {

void init() {
    standin::note("notification::init");
}

void shutdown() {
    standin::note("notification::shutdown");
}

const char* getPushNotification() {
    return nullptr;
}

bool popPushNotification() {
    return false;
}

} // namespace notification
