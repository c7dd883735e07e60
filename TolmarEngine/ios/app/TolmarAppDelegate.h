// The application delegate: the launch sequence (window, controller, engine
// view), and every life-cycle notice handed to the view controller, which is
// always read at the moment of the call (it may not exist yet, or any more).
// Holds at most one background task. Main thread; launch steps may be
// reported from any thread.
#pragma once

#include "TolmarEngine/ios/app/TolmarViewController.h"
#include "platform/kit/application.h"
#include "platform/kit/view.h"

#include <memory>
#include <string>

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

    // Every project makes its own controller.
    virtual std::shared_ptr<TolmarViewController> createViewController();

    void setLaunchStepInfo(const std::string& text);
    void stopBGTask();

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<TolmarViewController> viewController;
    kit::Application::BackgroundTaskId mTaskId = kit::Application::kBackgroundTaskInvalid;

private:
    void onBackgroundRunEnded() override { stopBGTask(); }
};
