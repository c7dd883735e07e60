#include "TolmarEngine/native/common/notification.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstring>
#include <string>

namespace notification {
namespace {

constexpr int kBundleIdInfo = 6;
constexpr int kTimeZoneInfo = 4;

struct State {
    Notification queue;
    int available = 0;
    String pushToken;
    std::string tokenType;
};

State _;

// Tokens identify the device to the push service: logs carry only their start and length.
std::string redacted(const char* token) {
    const size_t length = std::strlen(token);
    return std::string(token, length < 4 ? length : 4) + "... (" + std::to_string(length) + " chars)";
}

void removeOldest() {
    Notification& q = _.queue;
    const Notification::Message oldest = q.messages[0];
    TOLMAR_ASSERT_MSG(oldest.msgStartPos + oldest.msgLen < int(kBufferSize),
                      "n.msgStartPos+n.msgLen < ARR_SZ(Notification::messagesBuffer)");
    std::memmove(q.messagesBuffer, q.messagesBuffer + oldest.msgLen, kBufferSize - oldest.msgLen);
    for (Notification::Message& message : q.messages)
        message.msgStartPos -= oldest.msgLen;
    q.messages.popFront();
}

void onPushRegisterResult(int success, const char* tokenOrError) {
    if (!TOLMAR_SOFT_ASSERT(tokenOrError != nullptr && *tokenOrError))
        return;
    GSProtocol::KeyValues args;
    String text;
    platform::getDeviceInfo(kBundleIdInfo, text);
    GSProtocol::addArg(args, "bundle_id", text.data());
    if (success) {
        LOG_INFO("Succeeded registering for push notifications with device token:\n'%s'",
                 redacted(tokenOrError).c_str());
        GSProtocol::addArg(args, "token", tokenOrError);
        GSProtocol::addArg(args, "token_type", _.tokenType.c_str());
        const char* language = localization::getLanguageName(localization::getLanguage());
        if (language && *language)
            GSProtocol::addArg(args, "language", language);
        text.clear();
        if (platform::getDeviceInfo(kTimeZoneInfo, text))
            GSProtocol::addArg(args, "timezone", text.data());
        _.pushToken = tokenOrError;
        GSProtocol::makeRequest("proto_gs_api/push_notifications/register", args,
                                GSProtocol::getDefaultQueue());
        event::send<event::Id::PushRegistrationFinished>(1);
    } else {
        LOG_INFO("Fail to register for push notifications with error:\n'%s'", tokenOrError);
        GSProtocol::addArg(args, "error", tokenOrError);
        _.pushToken.clear();
        GSProtocol::makeRequest("proto_gs_api/push_notifications/register_failed", args,
                                GSProtocol::getDefaultQueue());
        event::send<event::Id::PushRegistrationFinished>(0);
    }
}

void onPushReceived(const char* text) {
    if (!text)
        return;
    Notification& q = _.queue;
    if (!q.messages.canAdd())
        removeOldest();
    int start = 0;
    if (!q.messages.empty()) {
        const Notification::Message& last = q.messages.back();
        start = (last.msgStartPos + last.msgLen + 3) & ~3;
    }
    const size_t length = std::strlen(text);
    if (size_t(start) + length + 1 >= kBufferSize) {
        TOLMAR_SOFT_ASSERT(!"Fail to fill notification buffer!");
        return;
    }
    q.messages.add({start, int(length) + 1});
    std::memcpy(q.messagesBuffer + start, text, length + 1);
}

void onLocalNotificationOpened(int tag) {
    event::send<event::Id::LocalNotificationOpened>(tag);
}

void onAvailabilityChanged(int value) {
    if (value == _.available)
        return;
    _.available = value;
    LOG_INFO("Notifications availability changed to %d", value);
    event::send<event::Id::NotificationsAvailabilityChanged>(value);
}

} // namespace

void init() {
    _.queue = Notification{};
    _.available = 0;
    _.pushToken.clear();
    platform::install::onRemoteNotification(onPushReceived);
    platform::install::onLocalNotification(onLocalNotificationOpened);
    platform::setNotificationsAvailabilityCallback(onAvailabilityChanged);
}

void shutdown() {
    _.queue.messages.clear();
    platform::install::onRemoteNotification(nullptr);
    platform::install::onLocalNotification(nullptr);
}

bool registerForPush() {
    LOG_INFO("Register push notifications");
    return platform::registerForPush(onPushRegisterResult);
}

void onPushRegisterCancelled() {
    onPushRegisterResult(0, "Cancelled by user.");
}

const char* getPushNotification() {
    const Notification& q = _.queue;
    return q.messages.empty() ? nullptr : q.messagesBuffer + q.messages[0].msgStartPos;
}

bool popPushNotification() {
    if (_.queue.messages.empty())
        return false;
    removeOldest();
    if (_.queue.messages.empty())
        config::checkForUpdates(config::ConfigMask::all());
    return !_.queue.messages.empty();
}

bool scheduleLocalNotification(const char* body, const char* title, int delaySeconds, int tag, bool sound,
                               bool vibrate, const char* icon) {
    if (!body || !title || delaySeconds <= 0) {
        LOG_ERROR("Fail to schedule local notification, params are invalid!");
        return false;
    }
    return platform::scheduleLocalNotification(body, title, delaySeconds, tag, sound, vibrate, icon);
}

bool cancelAllLocalNotifications() {
    return platform::cancelAllLocalNotifications();
}

int isAvailable() {
    return _.available;
}

const char* getPushToken() {
    return _.pushToken.data();
}

void setTokenType(const char* type) {
    _.tokenType = type ? type : "";
}

const Notification& getQueue() {
    return _.queue;
}

} // namespace notification
