// The application object and its delegate: life-cycle notices, the status bar,
// the idle timer, the badge, background tasks and URL opening. Main thread only;
// the host owns the delegate and calls its notices.
#pragma once

#include "platform/kit/run_loop.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kit {

class Application;
class Window;

// What the host passes in at launch ("url" for a launch URL, and the like).
using LaunchOptions = std::map<std::string, std::string>;
constexpr const char* kLaunchOptionsUrlKey = "url";

constexpr unsigned kOrientationMaskPortrait = 1u << 1;
constexpr unsigned kOrientationMaskPortraitUpsideDown = 1u << 2;
constexpr unsigned kOrientationMaskLandscapeRight = 1u << 3;
constexpr unsigned kOrientationMaskLandscapeLeft = 1u << 4;
constexpr unsigned kOrientationMaskLandscape = kOrientationMaskLandscapeLeft | kOrientationMaskLandscapeRight;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const LaunchOptions&) { return true; }
    virtual unsigned applicationSupportedInterfaceOrientationsForWindow(Application&, Window*) {
        return kOrientationMaskLandscape | kOrientationMaskPortrait;
    }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationDidReceiveMemoryWarning(Application&) {}
    // Remote notifications: the answer to registerForRemoteNotifications, and a
    // payload that arrived while the application runs.
    virtual void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                const std::vector<uint8_t>& /*token*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                             const std::string& /*error*/) {}
    // A payload that arrived while the application runs; `completion`, when given,
    // takes the background-fetch result (kFetchResultNoData and the like).
    virtual void applicationDidReceiveRemoteNotification(Application&, const LaunchOptions& /*payload*/,
                                                         const std::function<void(int)>& /*completion*/) {}
    // An address handed to the application; true when something handled it.
    virtual bool applicationOpenURL(Application&, const std::string& /*url*/,
                                    const LaunchOptions& /*options*/) {
        return false;
    }
    // An activity continued from elsewhere (a universal link); true when handled.
    virtual bool applicationContinueUserActivity(Application&, const std::string& /*activity*/) {
        return false;
    }
};

constexpr int kFetchResultNewData = 0;
constexpr int kFetchResultNoData = 1;
constexpr int kFetchResultFailed = 2;

class Application {
public:
    using BackgroundTaskId = uint64_t;
    static constexpr BackgroundTaskId kBackgroundTaskInvalid = 0;
    enum class State { Active, Inactive, Background };

    static Application& shared();

    ApplicationDelegate* delegate() const { return mDelegate; }
    State applicationState() const { return mState; }

    bool isStatusBarHidden() const { return mStatusBarHidden; }
    void setStatusBarHidden(bool hidden) { mStatusBarHidden = hidden; }
    bool isIdleTimerDisabled() const { return mIdleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { mIdleTimerDisabled = disabled; }
    int applicationIconBadgeNumber() const { return mBadge; }
    void setApplicationIconBadgeNumber(int number) { mBadge = number; }

    // Extra run time in the background; the expiration handler runs when the
    // profile's limit is reached, and the task ends after it.
    BackgroundTaskId beginBackgroundTask(std::function<void()> expirationHandler);
    void endBackgroundTask(BackgroundTaskId id);
    bool hasBackgroundTask() const;

    // Only http, https and mailto addresses up to the opener's limit
    // (platform::kMaxUrlBytes) are opened; others are refused and logged.
    bool openURL(const std::string& url);
    // The system's settings page of this application.
    void openSettings();

    // Asks the push service for a device token; the token or the failure reaches the
    // delegate later. A request nobody answers yet waits for the registrar.
    void registerForRemoteNotifications();

private:
    struct BackgroundTask {
        std::function<void()> expiration;
        RunLoop::TimerId expiry;
    };
    ApplicationDelegate* mDelegate = nullptr;
    State mState = State::Inactive;
    bool mStatusBarHidden = false;
    bool mIdleTimerDisabled = false;
    int mBadge = 0;
    bool mRemoteRegistrationWaiting = false;
    BackgroundTaskId mNextTaskId = 1;
    std::map<BackgroundTaskId, BackgroundTask> mTasks;
    friend struct ApplicationAccess;
};

// True for the addresses openURL passes on: http, https or mailto, with no
// white space or control characters.
bool isOpenableUrl(const std::string& url);

namespace driver {
void setDelegate(ApplicationDelegate* delegate);
void setApplicationState(Application::State state);
// Where accepted URLs go; the default only records them.
void setUrlOpener(std::function<void(const std::string& url)> opener);
void setSettingsOpener(std::function<void()> opener);
// Who answers remote-notification registrations (the notifications stand-in); a
// request made before it is set is answered as soon as it is.
void setRemoteRegistrar(std::function<void()> registrar);
} // namespace driver

} // namespace kit
