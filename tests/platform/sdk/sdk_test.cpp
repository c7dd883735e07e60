#include "platform/sdk/sdk.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::resetAll(); }
    void TearDown() override { platform::testing::resetAll(); }
};

TEST_F(SdkTest, RecordsEveryCallInOrderWithShortestNumbers) {
    sdk::analytics::setSessionTimeout(1800.0);
    sdk::crash::log("line");
    sdk::social::logPurchase(0.99, "USD", "gems_100");
    sdk::gameanalytics::purchase("store", "USD", 0.5f, "gems", "Currencies");
    std::vector<sdk::Call> expected{
        {"analytics", "setSessionTimeout", {"1800"}},
        {"crash", "log", {"line"}},
        {"social", "logPurchase", {"0.99", "USD", "gems_100"}},
        {"gameanalytics", "purchase", {"store", "USD", "0.5", "gems", "Currencies"}}};
    EXPECT_EQ(sdk::Recorder::calls(), expected);
    EXPECT_EQ(sdk::Recorder::calls("crash").size(), 1u);
}

TEST_F(SdkTest, DefaultsAreNothingThere) {
    EXPECT_TRUE(sdk::analytics::hasDefaultApp());
    EXPECT_TRUE(sdk::analytics::configFilePresent());
    EXPECT_EQ(sdk::tracking::status(), 0);
    EXPECT_FALSE(sdk::social::openURL("x://a"));
    EXPECT_FALSE(sdk::consentplatform::flag(0));
    bool ready = false;
    sdk::consentplatform::setUp("key", "notice", {.onReady = [&] { ready = true; }});
    EXPECT_TRUE(ready);
    EXPECT_TRUE(sdk::consentplatform::isReady());
    std::optional<std::string> agreementError{"unset"};
    sdk::partner::showAgreement("doc.html", true, [&](std::optional<std::string> e) { agreementError = e; });
    EXPECT_EQ(agreementError, std::nullopt);
}

TEST_F(SdkTest, ScriptedAnswersAndFrameworkThread) {
    sdk::partner::testing::handlesURL("app://", true);
    EXPECT_TRUE(sdk::partner::openURL("app://open"));
    EXPECT_FALSE(sdk::partner::openURL("other://open"));

    sdk::tracking::testing::answer(3);
    sdk::testing::deliverOnFrameworkThread(true);
    std::thread::id caller = std::this_thread::get_id(), seen = caller;
    int status = -1;
    sdk::tracking::requestAuthorization([&](int s) {
        status = s;
        seen = std::this_thread::get_id();
    });
    EXPECT_EQ(status, 3);
    EXPECT_NE(seen, caller);

    sdk::consentplatform::testing::errorDuringInit("boom");
    std::string error;
    sdk::consentplatform::setUp("k", "n", {.onError = [&](const std::string& e) { error = e; }});
    EXPECT_EQ(error, "boom");
    EXPECT_FALSE(sdk::consentplatform::isReady());

    sdk::partner::testing::nextInviteLink("https://link/1");
    sdk::partner::testing::nextInviteLink(std::nullopt, "offline");
    std::optional<std::string> link, linkError;
    sdk::partner::generateInviteLink({}, [&](auto l, auto e) { link = l, linkError = e; });
    EXPECT_EQ(link, "https://link/1");
    sdk::partner::generateInviteLink({}, [&](auto l, auto e) { link = l, linkError = e; });
    EXPECT_EQ(link, std::nullopt);
    EXPECT_EQ(linkError, "offline");
}

// Unscripted, the partner makes the link itself: its host, the started
// template and the parameters after the app-invite source, each encoded, so
// that an address parser gets the parameters back as they were given.
TEST_F(SdkTest, TheUnscriptedInviteLinkCarriesTheTemplateAndTheParameters) {
    std::optional<std::string> link, linkError;
    const auto ask = [&](const sdk::Dict& params) {
        sdk::partner::generateInviteLink(params, [&](auto l, auto e) { link = l, linkError = e; });
    };
    ask({{"tolmar_account_id", "acc-1"}});
    EXPECT_EQ(link, "https://invite.links.example/invite?media_source=af_app_invites&tolmar_account_id=acc-1");
    EXPECT_EQ(linkError, std::nullopt);

    sdk::partner::start("app", "secret", true, "dev", "store", "Ab/1");
    ask({{"note", "a b&c=d"}, {"tolmar_account_id", "acc 2"}});
    EXPECT_EQ(link, "https://invite.links.example/Ab%2F1?media_source=af_app_invites&note=a%20b%26c%3Dd"
                    "&tolmar_account_id=acc%202");
}

} // namespace
