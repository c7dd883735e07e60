// The notifications centre over the notification stand-in and a small application
// delegate that forwards remote registrations and deliveries as the shell's does.
#include "TolmarEngine/ios/services/NotificationsCenter.h"
#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "platform/kit/run_loop.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace notifications_center_test {

using test_support::logs;

struct Delegate : kit::ApplicationDelegate {
    void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application&,
                                                                const std::vector<uint8_t>& token) override {
        NotificationsCenter::get()->didRegisterForRemoteNotificationsWithDeviceToken(token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application&,
                                                                     const std::string& error) override {
        NotificationsCenter::get()->didFailToRegisterForRemoteNotificationsWithError(error);
    }
    void applicationDidReceiveRemoteNotification(kit::Application&, const kit::LaunchOptions& payload,
                                                 const std::function<void(int)>&) override {
        NotificationsCenter::get()->didReceiveRemoteNotification(payload);
    }
};

// What reached the engine's side of the table, and on which thread.
struct Engine {
    std::vector<std::pair<int, std::string>> registrations;
    std::vector<bool> registrationsOnMain;
    std::vector<int> availability;
    std::vector<std::string> pushes;
    std::vector<int> tags;
    // Whether a local notification could be scheduled when the registration was heard.
    std::vector<bool> scheduledOnRegistration;
};
Engine gEngine;

struct PushService : AnalyticsService {
    uint32_t getType() const override { return 0; }
    void setup(const kit::LaunchOptions&) override {}
    bool logEvent(const std::string&, const std::string&) override { return true; }
    bool logPurchase(const std::string&, const std::string&, double, const std::string&,
                     const std::string&) override {
        return true;
    }
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override { return true; }
    bool setCustomParam(const std::string&, const std::string&) override { return true; }
    void onReceiveRemoteNotification(const kit::LaunchOptions& payload) override {
        payloads.push_back(payload);
    }
    static inline std::vector<kit::LaunchOptions> payloads;
};

class NotificationsCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        platform::clearAll();
        gEngine = {};
        PushService::payloads.clear();
        kit::driver::setDelegate(&delegate);
        platform::install::onRemoteNotification([](const char* id) { gEngine.pushes.emplace_back(id); });
        platform::install::onLocalNotification([](int tag) { gEngine.tags.push_back(tag); });
    }
    void TearDown() override {
        platform::clearAll();
        platform::testing::resetAll();
    }
    static void onRegistered(int result, const char* text) {
        gEngine.registrations.emplace_back(result, text);
        gEngine.registrationsOnMain.push_back(kit::RunLoop::main().isMainThread());
    }
    static void onAvailability(int available) { gEngine.availability.push_back(available); }
    static void allow() {
        notifications::testing::setSettings({notifications::Authorization::Authorized, true});
        NotificationsCenter::get()->checkForNotificationsAvailable();
        kit::RunLoop::main().runUntilIdle();
    }
    static bool schedule(int delay, int tag, const char* body = "body") {
        return platform::scheduleLocalNotification(body, "title", delay, tag, true, false, nullptr);
    }

    Delegate delegate;
};

TEST_F(NotificationsCenterTest, ATokenReachesTheEngineAsLowerCaseHex) {
    NotificationsCenter center({});
    notifications::testing::answerAuthorization(true);
    notifications::testing::remoteRegistration(notifications::testing::Token{{0x01, 0xAB}});
    EXPECT_TRUE(platform::registerForPush(onRegistered));
    kit::RunLoop::main().runUntilIdle();
    ASSERT_EQ(gEngine.registrations.size(), 1u);
    EXPECT_EQ(gEngine.registrations[0], (std::pair<int, std::string>{1, "01ab"}));
    // The callback is used up: a late second answer reaches nobody.
    center.didFailToRegisterForRemoteNotificationsWithError("late");
    EXPECT_EQ(gEngine.registrations.size(), 1u);
}

TEST_F(NotificationsCenterTest, ARegistrationFailureCarriesTheErrorText) {
    NotificationsCenter center({});
    notifications::testing::answerAuthorization(true);
    notifications::testing::remoteRegistration(notifications::testing::Wait{});
    platform::registerForPush(onRegistered);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(gEngine.registrations.empty());
    // The push service answers a request that was waiting.
    notifications::testing::remoteRegistration(notifications::testing::Fail{"no network"});
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(gEngine.registrations, (std::vector<std::pair<int, std::string>>{{0, "no network"}}));
}

// An undecided prompt is allowed, as a player does, alerts included: the
// registration goes on to the push service and notifications are available.
TEST_F(NotificationsCenterTest, AnUndecidedPromptIsAllowedAndAuthorizesAlerts) {
    NotificationsCenter center({});
    notifications::testing::remoteRegistration(notifications::testing::Token{{0x0F}});
    platform::setNotificationsAvailabilityCallback(onAvailability);
    EXPECT_TRUE(platform::registerForPush(onRegistered));
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(notifications::testing::authorizationRequests(), 1);
    EXPECT_EQ(gEngine.registrations, (std::vector<std::pair<int, std::string>>{{1, "0f"}}));
    center.checkForNotificationsAvailable();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(gEngine.availability, (std::vector<int>{0, 1}));
}

// Nothing scripted, the player allows and the push service answers with its
// token, as the platform's does; the allowed notifications are available by
// then, so the engine can schedule one as soon as it hears the token.
TEST_F(NotificationsCenterTest, UnscriptedThePlayerAllowsAndThePushServiceGivesItsToken) {
    NotificationsCenter center({});
    platform::setNotificationsAvailabilityCallback(onAvailability);
    EXPECT_TRUE(platform::registerForPush([](int result, const char* text) {
        onRegistered(result, text);
        gEngine.scheduledOnRegistration.push_back(schedule(60, 3));
    }));
    kit::RunLoop::main().runUntilIdle();
    std::string token;
    for (uint8_t byte : notifications::testing::defaultDeviceToken()) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        token += digits;
    }
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(gEngine.registrations, (std::vector<std::pair<int, std::string>>{{1, token}}));
    EXPECT_EQ(gEngine.availability, (std::vector<int>{0, 1}));
    EXPECT_EQ(gEngine.scheduledOnRegistration, std::vector<bool>{true});
    ASSERT_EQ(notifications::testing::pending().size(), 1u);
    EXPECT_EQ(notifications::testing::pending()[0].identifier, "3");
}

// A refusal scripted as the player's answer, or a denial already in the
// settings, refuses without a prompt.
TEST_F(NotificationsCenterTest, ARefusalIsReportedOnTheMainThreadWhereverTheAnswerArrives) {
    for (const bool offMain : {false, true}) {
        for (const bool bySettings : {false, true}) {
            SCOPED_TRACE(::testing::Message() << offMain << bySettings);
            platform::testing::resetAll();
            gEngine = {};
            kit::driver::setDelegate(&delegate);
            NotificationsCenter center({});
            notifications::testing::completionsOffMainThread(offMain);
            if (bySettings)
                notifications::testing::setSettings({notifications::Authorization::Denied, false});
            else
                notifications::testing::answerAuthorization(false);
            platform::registerForPush(onRegistered);
            EXPECT_EQ(notifications::testing::authorizationRequests(), 1);
            EXPECT_TRUE(gEngine.registrations.empty());
            kit::RunLoop::main().runUntilIdle();
            EXPECT_EQ(gEngine.registrations,
                      (std::vector<std::pair<int, std::string>>{{0, "Disabled by user."}}));
            EXPECT_EQ(gEngine.registrationsOnMain, std::vector<bool>{true});
        }
    }
}

TEST_F(NotificationsCenterTest, AvailabilityIsReportedAtOnceThenOnlyOnChange) {
    NotificationsCenter center({});
    notifications::testing::completionsOffMainThread(true);
    platform::setNotificationsAvailabilityCallback(onAvailability);
    EXPECT_EQ(gEngine.availability, std::vector<int>{0});
    center.onActivate();
    kit::RunLoop::main().runUntilIdle();
    allow();
    allow();
    notifications::testing::setSettings({notifications::Authorization::Authorized, false});
    center.onActivate();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(gEngine.availability, (std::vector<int>{0, 1, 0}));
}

TEST_F(NotificationsCenterTest, SchedulingNeedsADelayOfASecondAndPermissionAndTheLaterOfOneTagStays) {
    NotificationsCenter center({});
    EXPECT_FALSE(schedule(60, 5));
    allow();
    EXPECT_FALSE(schedule(0, 5));
    EXPECT_TRUE(schedule(60, 5, "first"));
    EXPECT_TRUE(schedule(30, 5, "second"));
    EXPECT_TRUE(schedule(30, 6));
    auto pending = notifications::testing::pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, "5");
    EXPECT_EQ(pending[0].content.body, "second");
    EXPECT_EQ(pending[0].content.userInfo, (notifications::UserInfo{{"tag", "5"}}));
    EXPECT_EQ(pending[0].content.badge, 1);
    EXPECT_TRUE(pending[0].content.defaultSound);
    EXPECT_EQ(pending[0].delaySeconds, 30);
    EXPECT_FALSE(pending[0].repeats);

    platform::cancelLocalNotification(5);
    EXPECT_EQ(notifications::testing::pending().size(), 1u);
    platform::cancelAllLocalNotifications();
    EXPECT_TRUE(notifications::testing::pending().empty());

    notifications::testing::failNextAdd("quota");
    logs().expectLog("addNotificationRequest error: quota");
    EXPECT_TRUE(schedule(30, 7));
}

TEST_F(NotificationsCenterTest, TapsDeliverTheTagAndAlwaysComplete) {
    NotificationsCenter center({});
    allow();
    schedule(30, 12);
    EXPECT_TRUE(notifications::testing::tap("12"));
    EXPECT_EQ(gEngine.tags, std::vector<int>{12});
    notifications::Center::current().add({"untagged", {"t", "b", {}, false, 0}, 5, false}, nullptr);
    EXPECT_TRUE(notifications::testing::tap("untagged"));
    EXPECT_EQ(gEngine.tags, std::vector<int>{12});
    EXPECT_EQ(notifications::testing::completedResponses(), 2);
}

TEST_F(NotificationsCenterTest, PushesReachTheAnalyticsServicesAndOnlyThoseWithAnIdTheEngine) {
    std::vector<std::unique_ptr<AnalyticsService>> services;
    services.push_back(std::make_unique<PushService>());
    AnalyticsCenter analytics(std::move(services), nullptr, nullptr, {}, {});
    NotificationsCenter center({});
    notifications::testing::deliverRemote({{"push_id", "p-1"}, {"aps", "x"}});
    notifications::testing::deliverRemote({{"aps", "y"}});
    EXPECT_EQ(gEngine.pushes, std::vector<std::string>{"p-1"});
    EXPECT_EQ(PushService::payloads.size(), 2u);
    EXPECT_TRUE(logs().contains("Push id is null! Ignoring notification!"));
}

TEST_F(NotificationsCenterTest, ALaunchPushReachesTheEngineOnceAtTheFirstActivation) {
    NotificationsCenter center(notifications::testing::launchWithRemote({{"push_id", "launch"}}));
    EXPECT_TRUE(gEngine.pushes.empty());
    center.onActivate();
    center.onActivate();
    EXPECT_EQ(gEngine.pushes, std::vector<std::string>{"launch"});
}

TEST(NotificationsCenterDeathTest, SecondCentreFails) {
    NotificationsCenter center({});
    EXPECT_DEATH(NotificationsCenter({}), "msInstance");
}

} // namespace notifications_center_test
