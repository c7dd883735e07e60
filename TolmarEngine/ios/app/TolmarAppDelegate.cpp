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

// The launch step reaches the controller's hook on the main queue, through the
// delegate of that moment.
void TolmarAppDelegate::setLaunchStepInfo(const std::string& text) {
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
