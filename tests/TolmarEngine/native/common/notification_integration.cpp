// Push registration reports and the config check after the push queue empties,
// through real libcurl against the loopback fixture server.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/notification.h"
#include "tests/TolmarEngine/native/common/config_harness.h"

#include <gmock/gmock.h>

namespace {

using test_support::logs;

platform::PushRegisteredCallback gRegistration = nullptr;

std::map<std::string, std::string> argsOf(const nlohmann::json& record) {
    std::map<std::string, std::string> out;
    for (const auto& arg : record["args"])
        out[arg["key"]] =
            oracle::run("printf %s '" + arg["value_b64"].get<std::string>() + "' | base64 -d").out;
    return out;
}

class NotificationLoopback : public gs_test::LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        device->deviceInfo[6] = "test.bundle";
        device->deviceInfo[4] = "+1";
        platform::install::registerForPush([](platform::PushRegisteredCallback cb) { gRegistration = cb; });
        notification::setTokenType("test-push");
        startEngine([this](app::InitParams& params) { storage.roots(params); });
        ASSERT_GE(frames.pumpUntilReal([this] { return !events.checked.empty(); }), 0);
        ASSERT_TRUE(notification::registerForPush());
        ASSERT_NE(gRegistration, nullptr);
    }
    void TearDown() override {
        LoopbackTest::TearDown();
        notification::setTokenType(nullptr);
        gRegistration = nullptr;
    }
    std::vector<nlohmann::json> posted(const std::string& suffix) const {
        std::vector<nlohmann::json> out;
        for (const auto& record : server.records("protocol"))
            if (record["path"].get<std::string>().ends_with(suffix))
                out.push_back(record);
        return out;
    }
    std::vector<nlohmann::json> waitFor(const std::string& suffix, size_t count) {
        EXPECT_GE(frames.pumpUntilReal([&] { return posted(suffix).size() >= count; }), 0);
        return posted(suffix);
    }

    config_test::Storage storage;
    config_test::ConfigEvents events;
};

TEST_F(NotificationLoopback, ASuccessPostsTheTokenWithLanguageAndTimeZone) {
    gRegistration(1, "01ab");
    const auto sent = waitFor("/proto_gs_api/push_notifications/register", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(argsOf(sent[0]), (std::map<std::string, std::string>{
                                   {"bundle_id", "test.bundle"},
                                   {"token", "01ab"},
                                   {"token_type", "test-push"},
                                   {"language", localization::getLanguageName(localization::getLanguage())},
                                   {"timezone", "+1"}}));
    EXPECT_TRUE(sent[0]["signature_ok"]);
}

TEST_F(NotificationLoopback, FailuresAndCancelsPostTheErrorText) {
    gRegistration(0, "no network");
    notification::onPushRegisterCancelled();
    const auto sent = waitFor("/proto_gs_api/push_notifications/register_failed", 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(argsOf(sent[0]),
              (std::map<std::string, std::string>{{"bundle_id", "test.bundle"}, {"error", "no network"}}));
    EXPECT_EQ(argsOf(sent[1])["error"], "Cancelled by user.");
}

TEST_F(NotificationLoopback, TakingTheLastPushChecksEveryRemoteConfig) {
    const size_t startChecks = posted("configs/check_updates").size();
    platform::onRemoteNotification("first");
    platform::onRemoteNotification("second");
    EXPECT_TRUE(notification::popPushNotification());
    frames.pumpUntil([] { return false; }, 5);
    EXPECT_EQ(posted("configs/check_updates").size(), startChecks);
    EXPECT_FALSE(notification::popPushNotification());
    const auto checks = waitFor("configs/check_updates", startChecks + 1);
    ASSERT_EQ(checks.size(), startChecks + 1);
    std::vector<std::string> names;
    for (const auto& [name, value] : argsOf(checks.back()))
        names.push_back(name);
    EXPECT_THAT(names, testing::UnorderedElementsAre("config", "content", "purchases"));
}

} // namespace
