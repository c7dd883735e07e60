#include "TolmarEngine/ios/app/TolmarAppDelegate.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/screen.h"

TolmarAppDelegate::~TolmarAppDelegate() {
    stopBGTask();
    if (viewController)
        viewController->setListener(nullptr);
}

TolmarAppDelegate* TolmarAppDelegate::get() {
    return dynamic_cast<TolmarAppDelegate*>(kit::Application::shared().delegate());
}

bool TolmarAppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& app,
                                                                 const kit::LaunchOptions& options) {
    app.setStatusBarHidden(true);
    mTaskId = kit::Application::kBackgroundTaskInvalid;
    setLaunchStepInfo("Init view");
    window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    viewController = createViewController();
    viewController->setListener(this);
    viewController->setView(viewController->createView());
    window->rootViewController = viewController;
    window->addSubview(viewController->view());
    viewController->initWithParams(options);
    window->makeKeyAndVisible();
    window->multipleTouchEnabled = true;
    window->exclusiveTouch = true;
    return true;
}

std::shared_ptr<TolmarViewController> TolmarAppDelegate::createViewController() {
    TOLMAR_ASSERT(!"You should override this method to create per project class!");
    return nullptr;
}

unsigned TolmarAppDelegate::applicationSupportedInterfaceOrientationsForWindow(kit::Application&,
                                                                               kit::Window*) {
    return kit::kOrientationMaskLandscape;
}

void TolmarAppDelegate::applicationDidBecomeActive(kit::Application& app) {
    app.setApplicationIconBadgeNumber(0);
    stopBGTask();
    if (viewController)
        viewController->onActivate();
}

void TolmarAppDelegate::applicationWillResignActive(kit::Application& app) {
    if (viewController)
        viewController->onDeactivate();
    if (mTaskId != kit::Application::kBackgroundTaskInvalid || !viewController ||
        !viewController->needBGRun())
        return;
    mTaskId = app.beginBackgroundTask([this] { stopBGTask(); });
}

void TolmarAppDelegate::applicationDidEnterBackground(kit::Application&) {
    if (viewController)
        viewController->onEnterBackground();
}

void TolmarAppDelegate::applicationWillEnterForeground(kit::Application&) {
    if (viewController)
        viewController->onResumeForeground();
}

void TolmarAppDelegate::applicationWillTerminate(kit::Application&) {
    if (viewController) {
        viewController->invalidate();
        viewController->setListener(nullptr);
    }
    viewController.reset();
}

void TolmarAppDelegate::applicationDidReceiveMemoryWarning(kit::Application&) {
    if (viewController)
        viewController->onReceiveMemoryWarning();
}

bool TolmarAppDelegate::applicationOpenURL(kit::Application&, const std::string& url,
                                           const kit::LaunchOptions& options) {
    if (!viewController)
        return false;
    const bool byAnalytics =
        viewController->analyticsCenter && viewController->analyticsCenter->onOpenURL(url, options);
    const bool bySocial =
        viewController->socialCenter && viewController->socialCenter->handleOpenURL(url, options);
    return byAnalytics || bySocial;
}

bool TolmarAppDelegate::applicationContinueUserActivity(kit::Application&, const std::string& activity) {
    return viewController && viewController->analyticsCenter &&
           viewController->analyticsCenter->onContinueUserActivity(activity);
}

void TolmarAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    kit::Application&, const std::vector<uint8_t>& token) {
    if (viewController && viewController->notificationsCenter)
        viewController->notificationsCenter->didRegisterForRemoteNotificationsWithDeviceToken(token);
}

void TolmarAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    kit::Application&, const std::string& error) {
    if (viewController && viewController->notificationsCenter)
        viewController->notificationsCenter->didFailToRegisterForRemoteNotificationsWithError(error);
}

void TolmarAppDelegate::applicationDidReceiveRemoteNotification(kit::Application&,
                                                                const kit::LaunchOptions& payload,
                                                                const std::function<void(int)>& completion) {
    if (viewController && viewController->notificationsCenter)
        viewController->notificationsCenter->didReceiveRemoteNotification(payload);
    if (completion)
        completion(kit::kFetchResultNoData);
}

// "Init view" comes before the controller and its analytics centre exist and
// is written nowhere. The controller's hook is reached on the main queue
// through the delegate of that moment.
void TolmarAppDelegate::setLaunchStepInfo(const std::string& text) {
    if (viewController && viewController->analyticsCenter)
        viewController->analyticsCenter->setLaunchStepInfo(text);
    kit::RunLoop::main().post([text] {
        TolmarAppDelegate* delegate = TolmarAppDelegate::get();
        if (delegate && delegate->viewController)
            delegate->viewController->setLaunchStepInfo(text);
    });
}

void TolmarAppDelegate::stopBGTask() {
    if (mTaskId == kit::Application::kBackgroundTaskInvalid)
        return;
    kit::Application::shared().endBackgroundTask(mTaskId);
    mTaskId = kit::Application::kBackgroundTaskInvalid;
}
