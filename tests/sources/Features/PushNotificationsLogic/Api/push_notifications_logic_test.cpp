// The push notifications feature in an entered context over a scripted
// platform: the saved state against the platform's availability, the saved
// and flushed texts read back by plistlib, the local notifications of the
// base, the automatic request's trigger and attempts, the permission
// request's answer and the device token refreshed once per engine start.
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"

#include "TolmarEngine/native/platform.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/saved_data.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace push_notifications_logic_test {

using push_notifications_logic::api::PushNotificationsLogic;
using test_support::checkReport;
using test_support::logs;
using war_base::api::WarBase;
using Access = PushNotificationsLogic::AccessState;

// A base still under construction since kNow, buildings of levels 2 and 3.
constexpr const char* kBuildingBase = R"(
profile { player_info { account_id: "acc-1" name: "P1" } player_level { level: 5 } }
war_base {
  buildings { id: 1 level: 3 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 2 place: 1 building_type: STEEL_PLANT }
  buildings_base_uid: 3
  builders_count: 1
  unlocked_places: [1]
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

// What the platform was asked, one line each: "cancel all", "cancel 2",
// "schedule 1 86400 IDS_... sound vibrate", "register".
struct Platform {
    static Platform*& current() {
        static Platform* platform = nullptr;
        return platform;
    }
    std::vector<std::string> calls;
    platform::NotificationsAvailabilityCallback availability = nullptr;
    platform::PushRegisteredCallback registration = nullptr;
};

class PushLogicTest : public war_base_test::WarBaseTestOn<game_test::ContextTest> {
protected:
    void adjustStart(app::InitParams&) override {
        Platform::current() = &fake;
        platform::install::setNotificationsAvailabilityCallback(
            [](platform::NotificationsAvailabilityCallback cb) { Platform::current()->availability = cb; });
        platform::install::registerForPush([](platform::PushRegisteredCallback cb) {
            Platform::current()->registration = cb;
            Platform::current()->calls.push_back("register");
        });
        platform::install::scheduleLocalNotification([](const char* text, const char* action, int delay,
                                                        int tag, bool sound, bool vibrate, const char*) {
            Platform::current()->calls.push_back("schedule " + std::to_string(tag) + " " +
                                                 std::to_string(delay) + " " + text + " '" + action + "'" +
                                                 (sound ? " sound" : "") + (vibrate ? " vibrate" : ""));
            return true;
        });
        platform::install::cancelLocalNotification(
            [](int tag) { Platform::current()->calls.push_back("cancel " + std::to_string(tag)); });
        platform::install::cancelAllLocalNotifications(
            [] { Platform::current()->calls.push_back("cancel all"); });
    }
    void SetUp() override {
        WarBaseTestOn::SetUp();
        PushNotificationsLogic::registerFeature();
        PushNotificationsLogic::testing::forgetRegisteredInit();
        game_test::setConfigJson(PushNotificationsLogic::kConfig, "push_notifications", "request_attempts",
                                 R"([{"trigger": "upgrade_building_offline", "param": 3},
                                     {"trigger": "upgrade_building_offline"}])");
    }
    void TearDown() override {
        WarBaseTestOn::TearDown();
        PushNotificationsLogic::registerFeature(false);
        Platform::current() = nullptr;
    }

    void setAvailable(bool available) {
        ASSERT_NE(fake.availability, nullptr);
        fake.availability(available ? 1 : 0);
    }
    // Enters with the saved state (none for nullptr) and the saved times of
    // the base.
    PushNotificationsLogic& enter(const char* state, const char* base = kBuildingBase) {
        if (state)
            saved.setString(state, "state");
        gameAPI::FeatureSavedData baseData{gameAPI::Feature::Type::WarBase};
        baseData.set(war_base_test::kNow, "build_timestamp", "state");
        baseData.set(war_base_test::kNow - 3600, "last_resource_collect_timestamp");
        enterBase(base);
        PushNotificationsLogic* logic = PushNotificationsLogic::get();
        EXPECT_NE(logic, nullptr);
        return *logic;
    }
    static nlohmann::json savedPush() { return game_test::savedFeatureData("PushNotifications"); }
    void presentUpgrade(unsigned int buildingId) {
        event::send<game_event::Id::BuildingUpgradePresented>(WarBase::get()->getBuilding(buildingId));
    }

    Platform fake;
    gameAPI::FeatureSavedData saved{gameAPI::Feature::Type::PushNotifications};
};

// The base's two notifications (built in 2 h, resources an hour ago with a
// 24 h cooldown), in the bundle's English; the arenas, faction campaign and
// periodic event are absent.
const std::vector<std::string> kScheduledAll = {
    "cancel 0", "schedule 0 7200 Your builders have finished. Come and see your base! '' sound vibrate",
    "cancel 1", "schedule 1 82800 Your storages are full. Collect the resources! '' sound vibrate",
    "cancel 2", "cancel 3",
    "cancel 4"};

TEST_F(PushLogicTest, ADeclinedStateBecomesGrantedWhenThePlatformAllowsAndSchedulesTheKindsInOrder) {
    setAvailable(true);
    const std::string changed = "Access state changed: Declined -> Granted";
    PushNotificationsLogic& logic = enter("Declined");
    EXPECT_EQ(logic.getAccessState(), Access::Granted);
    EXPECT_TRUE(logs().contains(changed));
    // Flushed at once: the file on disk already says so.
    EXPECT_EQ(savedPush()["state"], "Granted");
    std::vector<std::string> expected = kScheduledAll;
    expected.push_back("register");
    expected.push_back("cancel all");
    expected.insert(expected.end(), kScheduledAll.begin(), kScheduledAll.end());
    EXPECT_EQ(fake.calls, expected)
        << "the change schedules, the token is refreshed, then the load's end cancels and schedules again";

    // The platform withdraws it: declined, nothing more scheduled.
    fake.calls.clear();
    setAvailable(false);
    EXPECT_EQ(logic.getAccessState(), Access::Declined);
    EXPECT_EQ(savedPush()["state"], "Declined");
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_FALSE(logic.canRequestPermission());
}

TEST_F(PushLogicTest, NeverAskedStaysNeverAskedWhateverThePlatformSays) {
    setAvailable(true);
    PushNotificationsLogic& logic = enter("NotRequested");
    setAvailable(false);
    setAvailable(true);
    EXPECT_EQ(logic.getAccessState(), Access::NotRequested);
    EXPECT_TRUE(logic.canRequestPermission());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"cancel all"});
    EXPECT_FALSE(logs().contains("Access state changed"));
}

TEST_F(PushLogicTest, AnUnreadableStateIsReportedAndTheAvailabilityDecides) {
    const struct {
        const char* text;
        bool available;
        Access state;
    } cases[] = {{"Maybe", true, Access::Granted}, {"", false, Access::Declined}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logs().expectLog(checkReport("!\"Invalid \" \"AccessState\" \" name!\""));
        logs().expectLog(checkReport("!\"Invalid \" \"AccessState\" \" enum value!!!\""));
        setAvailable(c.available);
        PushNotificationsLogic& logic = enter(c.text);
        EXPECT_EQ(logic.getAccessState(), c.state);
        EXPECT_FALSE(logic.canRequestPermission()) << "the game never asks by itself afterwards";
        EXPECT_FALSE(logic.canAutoRequestPermission());
        gameAPI::context::stop();
        gameAPI::context::start();
    }
}

TEST_F(PushLogicTest, TheOfflineUpgradeTriggerMakesOneAttemptDueAtItsLevel) {
    PushNotificationsLogic& logic = enter(nullptr);
    EXPECT_EQ(logic.getAccessState(), Access::NotRequested);
    EXPECT_FALSE(logic.canAutoRequestPermission());
    presentUpgrade(2);
    EXPECT_FALSE(logic.canAutoRequestPermission()) << "level 2 is below the first attempt's 3";
    event::send<game_event::Id::BuildingUpgradePresented>(nullptr);
    EXPECT_FALSE(logic.canAutoRequestPermission());
    presentUpgrade(1);
    EXPECT_TRUE(logic.canAutoRequestPermission());

    logic.useAutoRequestAttempt();
    EXPECT_FALSE(logic.canAutoRequestPermission());
    EXPECT_EQ(savedPush()["used_attempts"], 1);
    // The second attempt takes any level.
    presentUpgrade(2);
    presentUpgrade(1);
    EXPECT_TRUE(logic.canAutoRequestPermission());
    logic.useAutoRequestAttempt();
    EXPECT_EQ(savedPush()["used_attempts"], 2);

    const std::string refused = checkReport("!\"Fail to \" \"canAutoRequestPermission()\"\" !!!\"");
    logs().expectLog(refused);
    logic.useAutoRequestAttempt();
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(savedPush()["used_attempts"], 2);
}

TEST_F(PushLogicTest, WithoutAttemptsLeftNoTriggerIsHeard) {
    game_test::setConfigJson(PushNotificationsLogic::kConfig, "push_notifications", "request_attempts", "[]");
    PushNotificationsLogic& logic = enter(nullptr);
    presentUpgrade(1);
    EXPECT_FALSE(logic.canAutoRequestPermission());
}

TEST_F(PushLogicTest, ThePermissionAnswerSetsTheStateBeforeLaterListeners) {
    PushNotificationsLogic& logic = enter(nullptr);
    std::vector<Access> heard;
    event::SmartListener later;
    later.regEvent<event::Id::PushRegistrationFinished>(
        [&](int) { heard.push_back(PushNotificationsLogic::get()->getAccessState()); }, true);
    ASSERT_TRUE(logic.requestPermission());
    ASSERT_NE(fake.registration, nullptr);
    fake.registration(0, "denied");
    EXPECT_EQ(logic.getAccessState(), Access::Declined);
    EXPECT_EQ(heard, std::vector<Access>{Access::Declined});

    const std::string refused = checkReport("!\"Fail to \" \"canRequestPermission()\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(logic.requestPermission());
    EXPECT_EQ(logs().count(refused), 1u);

    PushNotificationsLogic::testing::setAccessState(logic, Access::NotRequested);
    ASSERT_TRUE(logic.requestPermission());
    fake.registration(1, "01ab");
    EXPECT_EQ(logic.getAccessState(), Access::Granted);
    EXPECT_EQ(savedPush()["state"], "Granted");
}

TEST_F(PushLogicTest, AGrantedPlayerRegistersOncePerEngineStart) {
    setAvailable(true);
    enter("Granted");
    gameAPI::context::stop();
    gameAPI::context::start();
    enter("Granted");
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "register"), 1);
}

TEST_F(PushLogicTest, TheSettingIsMarkedSeenOnceAndKept) {
    PushNotificationsLogic& logic = enter(nullptr);
    EXPECT_FALSE(logic.isSettingsSeen());
    logic.markSettingsSeen();
    EXPECT_TRUE(logic.isSettingsSeen());
    EXPECT_EQ(savedPush()["settings_seen"], true);
}

} // namespace push_notifications_logic_test
