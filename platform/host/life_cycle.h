// The application's life-cycle state as the host drives it: every notice goes to
// the delegate in the platform's order (resign before background, active after
// foreground); notices that do not apply in the current state are ignored.
// Main thread.
#pragma once

#include "platform/kit/application.h"

namespace host {

class LifeCycle {
public:
    explicit LifeCycle(kit::ApplicationDelegate& delegate) : mDelegate(delegate) {}

    // Launch, the window appearing, then the first activation.
    bool launch(const kit::LaunchOptions& options);
    void activate();
    void resign();
    void enterBackground();
    void enterForeground();
    void memoryWarning();
    void terminate();

    bool isInBackground() const { return mState == kit::Application::State::Background; }
    bool isTerminated() const { return mTerminated; }
    // Timers run unless the application sits in the background without a task.
    bool isSuspended() const;

private:
    void setState(kit::Application::State state);
    kit::ApplicationDelegate& mDelegate;
    kit::Application::State mState = kit::Application::State::Inactive;
    bool mTerminated = false;
};

} // namespace host
