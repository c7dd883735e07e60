// Serves the engine's notification module with the system's notification centre:
// permission and push registration, the device token, local notifications by tag,
// availability, and received pushes and taps passed on to the engine. Main thread;
// the settings and authorization completions may run elsewhere and hop back.
#pragma once

#include "TolmarEngine/native/platform.h"
#include "platform/notifications/notifications.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NotificationsCenter final : public notifications::CenterDelegate {
public:
    // Only one centre lives at a time; it installs the engine's notification slots.
    explicit NotificationsCenter(const kit::LaunchOptions& launchOptions);
    ~NotificationsCenter();
    NotificationsCenter(const NotificationsCenter&) = delete;
    NotificationsCenter& operator=(const NotificationsCenter&) = delete;

    static NotificationsCenter* get();

    void onActivate();
    void checkForNotificationsAvailable();
    bool registerForPushNotification(platform::PushRegisteredCallback callback);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    void onPushRegisterResult(bool result, const std::string& tokenOrError);
    void didReceiveRemoteNotification(const notifications::UserInfo& payload);
    void didReceiveLocalNotification(const notifications::UserInfo& userInfo);
    bool scheduleLocalNotification(const std::string& message, const std::string& title, int delaySeconds,
                                   int tag, bool withSound, bool withVibrate, const std::string& icon);
    void cancelLocalNotification(int tag);
    void cancelAllLocalNotifications();
    void setNotificationsAvailabilityCallback(platform::NotificationsAvailabilityCallback callback);

    void userNotificationCenterDidReceiveNotificationResponse(const notifications::Request& request,
                                                              std::function<void()> done) override;

private:
    // The live centre; the check text names it.
    static NotificationsCenter* msInstance;
    platform::PushRegisteredCallback mPushRegisterCallback = nullptr;
    // Written by the settings completion, which may run off the main thread.
    std::atomic<bool> mCanSendNotifications = false;
    platform::NotificationsAvailabilityCallback mNotificationsAvailabilityCallback = nullptr;
    std::optional<notifications::UserInfo> launchedByRemoteNotification;
    // Main-queue work posted by completions runs only while this centre lives.
    std::shared_ptr<NotificationsCenter*> mSelf;
};
