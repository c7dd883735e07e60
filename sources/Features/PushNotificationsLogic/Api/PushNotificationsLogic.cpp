#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/api_tools.h"

#include <cstring>
#include <memory>

namespace push_notifications_logic::api {
namespace {

using AccessState = PushNotificationsLogic::AccessState;
using Kind = PushNotificationsLogic::Kind;

constexpr const char* kStateKey = "state";
constexpr const char* kUsedAttemptsKey = "used_attempts";
constexpr const char* kSettingsSeenKey = "settings_seen";
constexpr const char* kOfflineUpgradeTrigger = "upgrade_building_offline";
constexpr const char* kStateNames[] = {"NotRequested", "Declined", "Granted"};
constexpr const char* kTextKeys[PushNotificationsLogic::kKinds] = {
    "IDS_MODE_MAP_BUILD_BASE_NOTIF", "IDS_MODE_MAP_RESOURCES_NOTIF", "IDS_MODE_MAP_RATING_ARENA_NOTIF",
    "IDS_MODE_MAP_CAMPAIGN_FACTION_NOTIF", "IDS_MODE_MAP_PERIODIC_EVENT_NOTIF"};

std::unique_ptr<PushNotificationsLogic>& testInstance() {
    static std::unique_ptr<PushNotificationsLogic> logic;
    return logic;
}

// The engine start whose device token was last refreshed, for the whole
// process: a new feature at every full enter must not register again.
uint32_t gRegisteredInit = 0;

const char* stateName(AccessState state) {
    const auto index = static_cast<size_t>(state);
    return index < std::size(kStateNames) ? kStateNames[index] : "None";
}

AccessState stateFromName(const char* name) {
    for (size_t i = 0; name && i < std::size(kStateNames); ++i)
        if (std::strcmp(name, kStateNames[i]) == 0)
            return static_cast<AccessState>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "AccessState"
                            " name!",
                           "%s", name ? name : "null");
    return AccessState::None;
}

plist::Elem requestAttempts() {
    if (config::getNum() <= PushNotificationsLogic::kConfig)
        return plist::Elem();
    return plist::Elem(config::get(PushNotificationsLogic::kConfig))
        .getElemByPath("push_notifications.request_attempts");
}

// Seconds until `time`, 0 once it has passed.
uint32_t secondsUntil(int64_t time) {
    return api_tools::getSecondsUntil(time);
}

// The delay of a kind's notification; 0 when it does not apply now.
uint32_t delayOf(Kind kind) {
    switch (kind) {
    case Kind::BaseBuilt: {
        const war_base::api::WarBase* base = war_base::api::WarBase::get();
        const int64_t end = base ? base->getBuildEndTime() : 0;
        return end > 0 ? secondsUntil(end) : 0;
    }
    case Kind::ResourcesReady: {
        const war_base::api::WarBase* base = war_base::api::WarBase::get();
        return base ? secondsUntil(base->getNextCollectTime()) : 0;
    }
    case Kind::RatingArena: {
        rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
        return arena && arena->isUnlocked() ? arena->getBattleLogic().getSecondsUntilNextToken() : 0;
    }
    case Kind::FactionCampaign: {
        const campaign_faction::api::CampaignFaction* campaign =
            campaign_faction::api::CampaignFaction::get();
        if (!campaign || !campaign->isUnlocked())
            return 0;
        const campaign_faction::api::CampaignFactionMissions* first = campaign->getMissionsLogic(0);
        return first ? secondsUntil(first->getEndTimestamp()) : 0;
    }
    case Kind::PeriodicEvent: {
        const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
        if (!event || !event->isUnlocked() || event->isMissionInProgress())
            return 0;
        return event->getSecondsToNextDay();
    }
    }
    return 0;
}

} // namespace

PushNotificationsLogic* PushNotificationsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    if (auto* logic = dynamic_cast<PushNotificationsLogic*>(gameAPI::context::getFeatureByType(kFeatureType)))
        return logic;
    return testInstance().get();
}

void PushNotificationsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType,
        registered ? +[]() -> gameAPI::Feature* { return new PushNotificationsLogic; } : nullptr);
}

bool PushNotificationsLogic::canRequestPermission() const {
    return mEnabled && mAccessState == AccessState::NotRequested;
}

bool PushNotificationsLogic::canAutoRequestPermission() const {
    return canRequestPermission() && mUsedAttempts < mAttemptCount && mAutoRequestPending;
}

bool PushNotificationsLogic::requestPermission() {
    if (!VANTOR_CHECK(canRequestPermission()))
        return false;
    // At the front of the event's list, so listeners registered after the
    // request read the new state.
    regEvent<event::Id::PushRegistrationFinished>(
        [this](int success) { _changeAccessState(success ? AccessState::Granted : AccessState::Declined); },
        false);
    notification::registerForPush();
    return true;
}

void PushNotificationsLogic::useAutoRequestAttempt() {
    if (!VANTOR_CHECK(canAutoRequestPermission()))
        return;
    ++mUsedAttempts;
    setSavedData(int64_t(mUsedAttempts), kUsedAttemptsKey);
    mAutoRequestPending = false;
}

void PushNotificationsLogic::markSettingsSeen() {
    if (mSettingsSeen)
        return;
    mSettingsSeen = true;
    setSavedData(true, kSettingsSeenKey);
}

bool PushNotificationsLogic::_load(const proto_vantor::OwnerEnterResponse&) {
    mAccessState = AccessState::NotRequested;
    const plist::Elem saved = getSavedData(kStateKey);
    if (saved.isValid())
        mAccessState = stateFromName(saved.getString(nullptr));
    mUsedAttempts = static_cast<int32_t>(getSavedData(kUsedAttemptsKey).getInt64(0));
    mAttemptCount = static_cast<int32_t>(requestAttempts().getNumElems());
    mAutoRequestPending = false;
    mSettingsSeen = getSavedData(kSettingsSeenKey).getBool(false);

    if (mEnabled && mAccessState == AccessState::NotRequested && mUsedAttempts < mAttemptCount)
        regEvent<game_event::Id::BuildingUpgradePresented>(
            [this](war_base::api::Building* building) { _onBuildingUpgradedOffline(building); });
    const auto rescheduleOn = [this](unsigned short id, Kind kind) {
        regEvent(id, [this, kind](void*) {
            if (mAccessState == AccessState::Granted)
                _scheduleLocalNotification(kind);
        });
    };
    rescheduleOn(event::number(game_event::Id::WarBaseBuildStarted), Kind::BaseBuilt);
    rescheduleOn(event::number(game_event::Id::AllResourcesCollected), Kind::ResourcesReady);
    rescheduleOn(event::number(game_event::Id::RatingArenaReloaded), Kind::RatingArena);
    rescheduleOn(event::number(game_event::Id::FactionPeriodEnded), Kind::FactionCampaign);
    rescheduleOn(periodic_event::api::PeriodicEvent::kDataUpdatedEvent, Kind::PeriodicEvent);
    rescheduleOn(periodic_event::api::PeriodicEvent::kMissionFinishedEvent, Kind::PeriodicEvent);

    _syncWithPlatform();
    regEvent<event::Id::NotificationsAvailabilityChanged>([this](int) { _syncWithPlatform(); });

    const uint32_t initCount = app::getInitCount();
    if (initCount != gRegisteredInit) {
        if (mAccessState == AccessState::Granted)
            notification::registerForPush();
        gRegisteredInit = initCount;
    }
    return true;
}

void PushNotificationsLogic::_onContextLoadFinished() {
    platform::cancelAllLocalNotifications();
    if (mAccessState == AccessState::Granted)
        _scheduleAll();
}

void PushNotificationsLogic::_onBuildingUpgradedOffline(const war_base::api::Building* building) {
    if (!building || mAutoRequestPending)
        return;
    const plist::Elem attempt = requestAttempts().getElemAt(static_cast<unsigned>(mUsedAttempts));
    if (!attempt.isValid() ||
        std::strcmp(attempt.getElem("trigger").getString(""), kOfflineUpgradeTrigger) != 0)
        return;
    if (static_cast<int64_t>(building->getLevel()) >= attempt.getElem("param").getInt(0))
        mAutoRequestPending = true;
}

void PushNotificationsLogic::_syncWithPlatform() {
    if (mAccessState != AccessState::NotRequested)
        _changeAccessState(notification::isAvailable() ? AccessState::Granted : AccessState::Declined);
}

void PushNotificationsLogic::_changeAccessState(AccessState state) {
    if (!VANTOR_CHECK_ENUM(AccessState, state, 3) || state == mAccessState)
        return;
    // A state read from an unreadable text is reported as it is left.
    (void)VANTOR_CHECK_ENUM(AccessState, mAccessState, 3);
    LOG_INFO("Access state changed: %s -> %s", stateName(mAccessState), stateName(state));
    mAccessState = state;
    setSavedString(stateName(state), kStateKey);
    flushSavedData();
    if (state == AccessState::Granted)
        _scheduleAll();
}

void PushNotificationsLogic::_scheduleAll() {
    for (int kind = 0; kind < kKinds; ++kind)
        _scheduleLocalNotification(static_cast<Kind>(kind));
}

void PushNotificationsLogic::_scheduleLocalNotification(Kind kind) {
    if (mAccessState != AccessState::Granted)
        return;
    const int tag = static_cast<int>(kind);
    platform::cancelLocalNotification(tag);
    const uint32_t delay = delayOf(kind);
    if (delay == 0)
        return;
    const char* key = kTextKeys[tag];
    notification::scheduleLocalNotification(localization::getString(key, key), "", static_cast<int>(delay),
                                            tag, true, true, nullptr);
}

PushNotificationsLogic* PushNotificationsLogic::testing::create(AccessState state) {
    testInstance() = std::make_unique<PushNotificationsLogic>();
    testInstance()->mAccessState = state;
    return testInstance().get();
}

void PushNotificationsLogic::testing::remove() {
    testInstance().reset();
}

void PushNotificationsLogic::testing::makeAutoRequestDue(PushNotificationsLogic& logic) {
    logic.mAttemptCount = logic.mUsedAttempts + 1;
    logic.mAutoRequestPending = true;
}

void PushNotificationsLogic::testing::setAccessState(PushNotificationsLogic& logic, AccessState state) {
    logic.mAccessState = state;
}

void PushNotificationsLogic::testing::forgetRegisteredInit() {
    gRegisteredInit = 0;
}

} // namespace push_notifications_logic::api
