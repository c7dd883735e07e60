// The least of the push notifications logic that the popup queue asks on the
// main menu: whether the automatic permission request is due. Main thread
// only; the logic is the module's.
#pragma once

namespace push_notifications_logic::api {

class PushNotificationsLogic {
public:
    // The player's logic; null before one is made.
    static PushNotificationsLogic* get();

    bool needAutoRequest() const { return mNeedAutoRequest; }
    void setNeedAutoRequest(bool need) { mNeedAutoRequest = need; }

    struct testing {
        static PushNotificationsLogic* create();
        static void remove();
    };

private:
    bool mNeedAutoRequest = false;
};

} // namespace push_notifications_logic::api
