// The application delegate: the launch sequence (window, controller, engine
// view), and every life-cycle notice handed to the view controller, which is
// always read at the moment of the call (it may not exist yet, or any more).
// Holds at most one background task. Main thread; launch steps may be
// reported from any thread.
#pragma once

#include "TolmarEngine/ios/app/TolmarViewController.h"
#include "platform/kit/application.h"
#include "platform/kit/view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TolmarAppDelegate : public kit::ApplicationDelegate, private TolmarViewController::Listener {
public:
    ~TolmarAppDelegate() override;
    // The application's delegate when it is one of these.
    static TolmarAppDelegate* get();

    bool applicationDidFinishLaunchingWithOptions(kit::Application& app,
                                                  const kit::LaunchOptions& options) override;
    unsigned applicationSupportedInterfaceOrientationsForWindow(kit::Application& app,
                                                                kit::Window* window) override;
    void applicationDidBecomeActive(kit::Application& app) override;
    void applicationWillResignActive(kit::Application& app) override;
    void applicationDidEnterBackground(kit::Application& app) override;
    void applicationWillEnterForeground(kit::Application& app) override;
    void applicationWillTerminate(kit::Application& app) override;
    void applicationDidReceiveMemoryWarning(kit::Application& app) override;
    // Both the analytics and the social centre are asked; true when either handled it.
    bool applicationOpenURL(kit::Application& app, const std::string& url,
                            const kit::LaunchOptions& options) override;
    bool applicationContinueUserActivity(kit::Application& app, const std::string& activity) override;
    void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& app,
                                                                const std::vector<uint8_t>& token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application& app,
                                                                     const std::string& error) override;
    void applicationDidReceiveRemoteNotification(kit::Application& app, const kit::LaunchOptions& payload,
                                                 const std::function<void(int)>& completion) override;

    // Every project makes its own controller.
    virtual std::shared_ptr<TolmarViewController> createViewController();

    // To the analytics centre on the calling thread, then to the controller's
    // hook on the main queue.
    void setLaunchStepInfo(const std::string& text);
    void stopBGTask();

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<TolmarViewController> viewController;
    kit::Application::BackgroundTaskId mTaskId = kit::Application::kBackgroundTaskInvalid;

private:
    void onBackgroundRunEnded() override { stopBGTask(); }
};
