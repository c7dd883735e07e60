#include "TolmarEngine/ios/services/NotificationsCenter.h"

#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/run_loop.h"

#include <charconv>
#include <utility>

namespace {

constexpr const char* kTagKey = "tag";
constexpr const char* kPushIdKey = "push_id";

// Runs `work` on the main queue while the centre behind `self` still lives.
void onMainQueue(const std::shared_ptr<NotificationsCenter*>& self,
                 std::function<void(NotificationsCenter&)> work) {
    std::weak_ptr<NotificationsCenter*> weak = self;
    kit::RunLoop::main().post([weak, work = std::move(work)] {
        if (auto alive = weak.lock())
            work(**alive);
    });
}

namespace notification_slots {
void registerForPush(platform::PushRegisteredCallback callback) {
    if (NotificationsCenter::get())
        NotificationsCenter::get()->registerForPushNotification(callback);
}
bool scheduleLocalNotification(const char* text, const char* title, int delaySeconds, int tag, bool sound,
                               bool vibrate, const char* icon) {
    return NotificationsCenter::get() &&
           NotificationsCenter::get()->scheduleLocalNotification(
               text ? text : "", title ? title : "", delaySeconds, tag, sound, vibrate, icon ? icon : "");
}
void cancelLocalNotification(int tag) {
    if (NotificationsCenter::get())
        NotificationsCenter::get()->cancelLocalNotification(tag);
}
void cancelAllLocalNotifications() {
    if (NotificationsCenter::get())
        NotificationsCenter::get()->cancelAllLocalNotifications();
}
void setNotificationsAvailabilityCallback(platform::NotificationsAvailabilityCallback callback) {
    if (NotificationsCenter::get())
        NotificationsCenter::get()->setNotificationsAvailabilityCallback(callback);
}
} // namespace notification_slots

} // namespace

NotificationsCenter* NotificationsCenter::msInstance = nullptr;

NotificationsCenter::NotificationsCenter(const kit::LaunchOptions& launchOptions)
    : mSelf(std::make_shared<NotificationsCenter*>(this)) {
    TOLMAR_ASSERT(!msInstance);
    msInstance = this;
    platform::install::registerForPush(notification_slots::registerForPush);
    platform::install::scheduleLocalNotification(notification_slots::scheduleLocalNotification);
    platform::install::cancelLocalNotification(notification_slots::cancelLocalNotification);
    platform::install::cancelAllLocalNotifications(notification_slots::cancelAllLocalNotifications);
    platform::install::setNotificationsAvailabilityCallback(
        notification_slots::setNotificationsAvailabilityCallback);
    notifications::Center::current().setDelegate(this);
    kit::Application::shared().setApplicationIconBadgeNumber(0);
    launchedByRemoteNotification = notifications::remoteNotificationOf(launchOptions);
}

NotificationsCenter::~NotificationsCenter() {
    if (notifications::Center::current().delegate() == this)
        notifications::Center::current().setDelegate(nullptr);
    msInstance = nullptr;
}

NotificationsCenter* NotificationsCenter::get() {
    return msInstance;
}

void NotificationsCenter::onActivate() {
    if (launchedByRemoteNotification) {
        const notifications::UserInfo payload = std::move(*launchedByRemoteNotification);
        launchedByRemoteNotification.reset();
        didReceiveRemoteNotification(payload);
    }
    checkForNotificationsAvailable();
}

void NotificationsCenter::checkForNotificationsAvailable() {
    std::weak_ptr<NotificationsCenter*> weak = mSelf;
    notifications::Center::current().getNotificationSettings([weak](notifications::Settings settings) {
        auto alive = weak.lock();
        if (!alive)
            return;
        const bool available =
            settings.authorizationStatus == notifications::Authorization::Authorized && settings.alertEnabled;
        if ((*alive)->mCanSendNotifications.exchange(available) == available)
            return;
        onMainQueue(alive, [available](NotificationsCenter& center) {
            if (center.mNotificationsAvailabilityCallback)
                center.mNotificationsAvailabilityCallback(available ? 1 : 0);
        });
    });
}

bool NotificationsCenter::registerForPushNotification(platform::PushRegisteredCallback callback) {
    mPushRegisterCallback = callback;
    std::weak_ptr<NotificationsCenter*> weak = mSelf;
    notifications::Center::current().requestAuthorization(
        notifications::kOptionBadge | notifications::kOptionSound | notifications::kOptionAlert,
        [weak](bool granted, std::optional<std::string>) {
            auto alive = weak.lock();
            if (!alive)
                return;
            // The engine hears the answer on the main thread, a refusal included.
            onMainQueue(alive, [granted](NotificationsCenter& center) {
                if (granted) {
                    // The player's answer changed the settings. A prompt answered
                    // without the application going inactive brings no activation to
                    // read them at, so they are read now, before the token comes.
                    center.checkForNotificationsAvailable();
                    kit::Application::shared().registerForRemoteNotifications();
                } else {
                    center.onPushRegisterResult(false, "Disabled by user.");
                }
            });
        });
    return true;
}

void NotificationsCenter::didRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<uint8_t>& token) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(token.size() * 2);
    for (uint8_t byte : token) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xF]);
    }
    onPushRegisterResult(true, text);
}

void NotificationsCenter::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
    onPushRegisterResult(false, error);
}

void NotificationsCenter::onPushRegisterResult(bool result, const std::string& tokenOrError) {
    if (platform::PushRegisteredCallback callback = std::exchange(mPushRegisterCallback, nullptr))
        callback(result ? 1 : 0, tokenOrError.c_str());
}

void NotificationsCenter::didReceiveRemoteNotification(const notifications::UserInfo& payload) {
    if (AnalyticsCenter* analytics = AnalyticsCenter::get())
        analytics->onReceiveRemoteNotification(payload);
    auto pushId = payload.find(kPushIdKey);
    if (pushId == payload.end()) {
        LOG_WARNING("Push id is null! Ignoring notification!");
        return;
    }
    platform::onRemoteNotification(pushId->second.c_str());
}

void NotificationsCenter::didReceiveLocalNotification(const notifications::UserInfo& userInfo) {
    auto found = userInfo.find(kTagKey);
    if (found == userInfo.end())
        return;
    const std::string& text = found->second;
    int tag = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tag);
    if (error != std::errc() || end != text.data() + text.size()) {
        LOG_WARNING("Local notification with a tag that is not a number (%zu bytes) ignored", text.size());
        return;
    }
    platform::onLocalNotification(tag);
}

bool NotificationsCenter::scheduleLocalNotification(const std::string& message, const std::string& title,
                                                    int delaySeconds, int tag, bool withSound,
                                                    bool /*withVibrate*/, const std::string& /*icon*/) {
    if (delaySeconds < 1 || !mCanSendNotifications)
        return false;
    notifications::Request request;
    request.identifier = std::to_string(tag);
    request.content.body = message;
    request.content.title = title;
    request.content.userInfo = {{kTagKey, std::to_string(tag)}};
    request.content.defaultSound = withSound;
    request.content.badge = 1;
    request.delaySeconds = delaySeconds;
    request.repeats = false;
    notifications::Center::current().add(std::move(request), [](std::optional<std::string> error) {
        if (error)
            LOG_ERROR("addNotificationRequest error: %s", error->c_str());
    });
    return true;
}

void NotificationsCenter::cancelLocalNotification(int tag) {
    notifications::Center::current().removePending({std::to_string(tag)});
}

void NotificationsCenter::cancelAllLocalNotifications() {
    notifications::Center::current().removeAllPending();
}

void NotificationsCenter::setNotificationsAvailabilityCallback(
    platform::NotificationsAvailabilityCallback callback) {
    mNotificationsAvailabilityCallback = callback;
    if (callback)
        callback(mCanSendNotifications ? 1 : 0);
}

void NotificationsCenter::userNotificationCenterDidReceiveNotificationResponse(
    const notifications::Request& request, std::function<void()> done) {
    if (request.content.userInfo.count(kTagKey))
        didReceiveLocalNotification(request.content.userInfo);
    if (done)
        done();
}
