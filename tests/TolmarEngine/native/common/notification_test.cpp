// The notification module over a scripted platform table: the push-id queue, the
// events it sends and the checks on local-notification requests.
#include "TolmarEngine/native/common/notification.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

#include <gmock/gmock.h>

namespace {

using test_support::logs;

struct Platform {
    static Platform*& current() {
        static Platform* platform = nullptr;
        return platform;
    }
    platform::NotificationsAvailabilityCallback availability = nullptr;
    platform::PushRegisteredCallback registration = nullptr;
    int schedules = 0;
    bool scheduleAnswer = true;
};

class NotificationTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::current() = &fake;
        platform::install::setNotificationsAvailabilityCallback(
            [](platform::NotificationsAvailabilityCallback cb) { Platform::current()->availability = cb; });
        platform::install::registerForPush(
            [](platform::PushRegisteredCallback cb) { Platform::current()->registration = cb; });
        platform::install::scheduleLocalNotification(
            [](const char*, const char*, int, int, bool, bool, const char*) {
                ++Platform::current()->schedules;
                return Platform::current()->scheduleAnswer;
            });
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        startEngine();
        listener = std::make_unique<event::SmartListener>();
        listener->regEvent<event::Id::LocalNotificationOpened>([this](int tag) { opened.push_back(tag); });
        listener->regEvent<event::Id::NotificationsAvailabilityChanged>(
            [this](int value) { availability.push_back(value); });
        listener->regEvent<event::Id::PushRegistrationFinished>(
            [this](int value) { registered.push_back(value); });
    }
    void TearDown() override {
        listener.reset();
        EngineTest::TearDown();
        Platform::current() = nullptr;
    }

    static std::vector<std::string> queued() {
        std::vector<std::string> out;
        const notification::Notification& q = notification::getQueue();
        for (const notification::Notification::Message& message : q.messages)
            out.emplace_back(q.messagesBuffer + message.msgStartPos);
        return out;
    }

    Platform fake;
    std::unique_ptr<event::SmartListener> listener;
    std::vector<int> opened, availability, registered;
};

TEST_F(NotificationTest, AFifthPushDropsTheOldestAndPagesTakeThemInOrder) {
    for (const char* id : {"p1", "p2", "p3", "p4", "p5"})
        platform::onRemoteNotification(id);
    EXPECT_THAT(queued(), testing::ElementsAre("p2", "p3", "p4", "p5"));
    EXPECT_STREQ(notification::getPushNotification(), "p2");
    EXPECT_TRUE(notification::popPushNotification());
    EXPECT_STREQ(notification::getPushNotification(), "p3");
    EXPECT_TRUE(notification::popPushNotification());
    EXPECT_TRUE(notification::popPushNotification());
    EXPECT_FALSE(notification::popPushNotification());
    EXPECT_EQ(notification::getPushNotification(), nullptr);
    EXPECT_FALSE(notification::popPushNotification());
}

TEST_F(NotificationTest, EntriesStartOnFourByteBoundariesAndMoveLeftWhenTheOldestGoes) {
    platform::onRemoteNotification("abcde");
    platform::onRemoteNotification("xyz");
    const notification::Notification& q = notification::getQueue();
    ASSERT_EQ(q.messages.size(), 2u);
    EXPECT_EQ(q.messages[0].msgStartPos, 0);
    EXPECT_EQ(q.messages[0].msgLen, 6);
    EXPECT_EQ(q.messages[1].msgStartPos, 8);
    notification::popPushNotification();
    EXPECT_EQ(q.messages[0].msgStartPos, 2);
    EXPECT_STREQ(notification::getPushNotification(), "xyz");
}

TEST_F(NotificationTest, ATextThatDoesNotFitIsDroppedAndTheOthersStay) {
    platform::onRemoteNotification("kept");
    logs().expectLog("Fail to fill notification buffer!");
    platform::onRemoteNotification(std::string(2040, 'x').c_str());
    EXPECT_THAT(queued(), testing::ElementsAre("kept"));
    platform::onRemoteNotification(std::string(2030, 'y').c_str());
    EXPECT_EQ(queued().size(), 2u);
}

TEST_F(NotificationTest, OpenedLocalNotificationsAndAvailabilityChangesBecomeEvents) {
    platform::onLocalNotification(7);
    EXPECT_EQ(opened, std::vector<int>{7});
    ASSERT_NE(fake.availability, nullptr);
    for (int value : {1, 1, 0, 0, 1})
        fake.availability(value);
    EXPECT_EQ(availability, (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(logs().contains("Notifications availability changed to 0"));
    EXPECT_EQ(notification::isAvailable(), 1);
}

TEST_F(NotificationTest, LocalNotificationsNeedBodyTitleAndAPositiveDelay) {
    struct Case {
        const char* body;
        const char* title;
        int delay;
    };
    for (const Case& c : {Case{"body", "title", 0}, Case{nullptr, "title", 5}, Case{"body", nullptr, 5},
                          Case{"body", "title", -3}}) {
        logs().expectLog("Fail to schedule local notification, params are invalid!");
        EXPECT_FALSE(
            notification::scheduleLocalNotification(c.body, c.title, c.delay, 1, true, false, nullptr));
    }
    EXPECT_EQ(fake.schedules, 0);
    EXPECT_TRUE(notification::scheduleLocalNotification("body", "title", 60, 1, true, false, nullptr));
    fake.scheduleAnswer = false;
    EXPECT_FALSE(notification::scheduleLocalNotification("body", "title", 60, 1, true, false, nullptr));
    EXPECT_EQ(fake.schedules, 2);
}

TEST_F(NotificationTest, RegistrationWithoutAPlatformAnswersFalseAndAnEmptyResultIsIgnored) {
    platform::install::registerForPush(nullptr);
    EXPECT_FALSE(notification::registerForPush());
    EXPECT_TRUE(logs().contains("Register push notifications"));
    platform::install::registerForPush(
        [](platform::PushRegisteredCallback cb) { Platform::current()->registration = cb; });
    EXPECT_TRUE(notification::registerForPush());
    logs().expectLog("tokenOrError != nullptr && *tokenOrError");
    fake.registration(1, "");
    EXPECT_TRUE(registered.empty());
}

TEST_F(NotificationTest, TheTokenIsKeptAfterSuccessLoggedRedactedAndClearedByAFailure) {
    notification::registerForPush();
    fake.registration(1, "0123456789abcdef");
    EXPECT_STREQ(notification::getPushToken(), "0123456789abcdef");
    EXPECT_TRUE(logs().contains("'0123... (16 chars)'"));
    EXPECT_FALSE(logs().contains("0123456789abcdef"));
    notification::onPushRegisterCancelled();
    EXPECT_STREQ(notification::getPushToken(), "");
    EXPECT_TRUE(logs().contains("Fail to register for push notifications with error:\n'Cancelled by user.'"));
    EXPECT_EQ(registered, (std::vector<int>{1, 0}));
}

} // namespace
