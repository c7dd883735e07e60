// The push notifications feature (type 25): the player's permission state
// kept in the save, the permission request whose answer (engine event 95)
// sets it, the automatic requests a configured trigger makes due, and the
// local notifications scheduled while permission is granted. Main thread
// only; the game context owns the feature.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>

namespace war_base::api {
class Building;
}

namespace push_notifications_logic::api {

class PushNotificationsLogic : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::PushNotifications;
    // The config whose "push_notifications.request_attempts" lists the
    // automatic requests.
    static constexpr int kConfig = 28;

    // Also the texts saved under "state"; None only before a load.
    enum class AccessState : uint32_t { NotRequested = 0, Declined = 1, Granted = 2, None = 3 };
    // The local notifications, also their tags.
    enum class Kind : int {
        BaseBuilt = 0,
        ResourcesReady = 1,
        RatingArena = 2,
        FactionCampaign = 3,
        PeriodicEvent = 4
    };
    static constexpr int kKinds = 5;

    // The context's feature; a test's own instance while the slot holds
    // another occupant.
    static PushNotificationsLogic* get();
    // Has the context make this feature for type 25 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    PushNotificationsLogic() = default;
    Type getType() const override { return kFeatureType; }

    // False when the config switched push notifications off for the player.
    bool isEnabled() const { return mEnabled; }
    AccessState getAccessState() const { return mAccessState; }
    // Enabled and never asked.
    bool canRequestPermission() const;
    // As above, with an automatic attempt left whose trigger fired.
    bool canAutoRequestPermission() const;
    // Asks the platform to register for push; its answer (event 95) sets the
    // state before any later listener of the event runs. False, after a
    // report, when no request may be made.
    bool requestPermission();
    // Counts the attempt the automatic request popup uses.
    void useAutoRequestAttempt();
    bool isSettingsSeen() const { return mSettingsSeen; }
    void markSettingsSeen();

    struct testing {
        // The test's own instance, answered by get() while the context holds
        // no push logic; enabled, with the given state.
        static PushNotificationsLogic* create(AccessState state = AccessState::NotRequested);
        static void remove();
        // An automatic attempt is left and its trigger fired.
        static void makeAutoRequestDue(PushNotificationsLogic& logic);
        static void setAccessState(PushNotificationsLogic& logic, AccessState state);
        // Forgets the engine start the device token was last refreshed for.
        static void forgetRegisteredInit();
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    void _onContextLoadFinished() override;

private:
    void _onBuildingUpgradedOffline(const war_base::api::Building* building);
    // Granted or declined as the platform reports, unless never asked.
    void _syncWithPlatform();
    void _changeAccessState(AccessState state);
    void _scheduleAll();
    void _scheduleLocalNotification(Kind kind);

    bool mEnabled = true;
    AccessState mAccessState = AccessState::None;
    int32_t mUsedAttempts = 0;
    int32_t mAttemptCount = 0;
    bool mAutoRequestPending = false;
    bool mSettingsSeen = false;
};

} // namespace push_notifications_logic::api
