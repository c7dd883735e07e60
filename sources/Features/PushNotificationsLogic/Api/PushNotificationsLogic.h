// The least of the push notifications logic: whether the automatic permission
// request is due (the popup queue asks it on the main menu), whether push is
// enabled, the player's permission state and the permission request itself,
// whose answer (engine event 95) sets that state. Main thread only; the logic
// is the module's.
#pragma once

#include "TolmarEngine/native/core/event.h"

namespace push_notifications_logic::api {

class PushNotificationsLogic : public event::SmartListener {
public:
    enum class AccessState : int { NotRequested = 0, Declined = 1, Granted = 2 };

    // The player's logic; null before one is made.
    static PushNotificationsLogic* get();

    bool needAutoRequest() const { return mNeedAutoRequest; }
    void setNeedAutoRequest(bool need) { mNeedAutoRequest = need; }

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    AccessState getAccessState() const { return mAccessState; }
    void setAccessState(AccessState state) { mAccessState = state; }

    // Enabled and never asked.
    bool canRequestPermission() const { return mEnabled && mAccessState == AccessState::NotRequested; }
    // Asks the platform to register for push; its answer (event 95) sets the
    // state before any later listener of the event runs. False, after a
    // report, when no request may be made.
    bool requestPermission();

    struct testing {
        static PushNotificationsLogic* create();
        static void remove();
    };

private:
    bool mNeedAutoRequest = false;
    bool mEnabled = true;
    AccessState mAccessState = AccessState::NotRequested;
};

} // namespace push_notifications_logic::api
