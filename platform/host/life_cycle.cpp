#include "platform/host/life_cycle.h"

#include "platform/kit/touch_input.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

namespace host {

using State = kit::Application::State;

void LifeCycle::setState(State state) {
    mState = state;
    kit::driver::setApplicationState(state);
}

bool LifeCycle::launch(const kit::LaunchOptions& options) {
    kit::Application& app = kit::Application::shared();
    setState(State::Inactive);
    if (!mDelegate.applicationDidFinishLaunchingWithOptions(app, options))
        return false;
    kit::Window* window = kit::Window::keyWindow();
    if (window && window->rootViewController)
        window->rootViewController->viewWillAppear(false);
    activate();
    return true;
}

void LifeCycle::activate() {
    if (mTerminated || mState != State::Inactive)
        return;
    setState(State::Active);
    mDelegate.applicationDidBecomeActive(kit::Application::shared());
}

void LifeCycle::resign() {
    if (mTerminated || mState != State::Active)
        return;
    // Fingers still down are cancelled when the application stops being active.
    kit::driver::cancelAllTouches();
    setState(State::Inactive);
    mDelegate.applicationWillResignActive(kit::Application::shared());
}

void LifeCycle::enterBackground() {
    if (mTerminated || mState == State::Background)
        return;
    resign();
    setState(State::Background);
    mDelegate.applicationDidEnterBackground(kit::Application::shared());
}

void LifeCycle::enterForeground() {
    if (mTerminated || mState != State::Background)
        return;
    setState(State::Inactive);
    mDelegate.applicationWillEnterForeground(kit::Application::shared());
    activate();
}

void LifeCycle::memoryWarning() {
    if (!mTerminated)
        mDelegate.applicationDidReceiveMemoryWarning(kit::Application::shared());
}

void LifeCycle::terminate() {
    if (mTerminated)
        return;
    resign();
    mTerminated = true;
    mDelegate.applicationWillTerminate(kit::Application::shared());
}

bool LifeCycle::isSuspended() const {
    return mState == State::Background && !kit::Application::shared().hasBackgroundTask();
}

} // namespace host
