#include "TolmarEngine/native/common/game_center.h"

#include "tests/TolmarEngine/native/common/account_harness.h"

#include <gtest/gtest.h>

using namespace account_test;
using test_support::logs;

namespace {

std::vector<int>& statusEvents() {
    static std::vector<int> events;
    return events;
}

void onStatusEvent(int status) {
    statusEvents().push_back(status);
}

class GameCenterService : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        statusEvents().clear();
        gameCenter = &FakeGameCenter::install();
        gameCenter->playerId = "G:1";
        gameCenter->playerName = "Ana";
        answerFile(binaryPayload([](plist::Elem root) { root.addString("AccountID", "acc-1"); }));
        start();
        event::regHandler<event::Id::GameCenterStateChanged, &onStatusEvent>();
    }
    void TearDown() override {
        event::unregHandler<event::Id::GameCenterStateChanged, &onStatusEvent>();
        AccountTest::TearDown();
    }
    FakeGameCenter* gameCenter = nullptr;
};

TEST_F(GameCenterService, StatusChangesAreSentAndFillThePlayerTexts) {
    EXPECT_TRUE(game_center::isSupported());
    EXPECT_FALSE(game_center::isLoggedIn());
    logs().expectLog("Request Player ID without logged in!");
    EXPECT_STREQ(game_center::getPlayerId().data(), "");

    EXPECT_TRUE(game_center::login());
    EXPECT_EQ(gameCenter->logins, 1);
    gameCenter->report(true, false);
    EXPECT_TRUE(game_center::isLoggedIn());
    EXPECT_STREQ(game_center::getPlayerId().data(), "G:1");
    EXPECT_STREQ(game_center::getPlayerName(), "Ana");
    EXPECT_FALSE(game_center::login());

    gameCenter->report(false, false);
    EXPECT_STREQ(game_center::getPlayerName(), "");
    EXPECT_EQ(statusEvents(), (std::vector<int>{1, 0}));
}

TEST_F(GameCenterService, ACancelIsSentAsTwoAndBlocksLoginUntilTheNextChange) {
    gameCenter->report(false, true);
    EXPECT_EQ(statusEvents(), (std::vector<int>{2}));
    EXPECT_TRUE(game_center::isCancelled());
    EXPECT_FALSE(game_center::login());
    EXPECT_EQ(gameCenter->logins, 0);

    // The player signs in from the device settings.
    gameCenter->report(true, false);
    EXPECT_FALSE(game_center::isCancelled());
}

TEST_F(GameCenterService, StartupLoginUsesThePlatformsOwnSignInScreen) {
    game_center::setStartupLogin(true);
    EXPECT_TRUE(game_center::login());
    EXPECT_EQ(gameCenter->startupLogins, 1);
    EXPECT_EQ(gameCenter->logins, 0);

    gameCenter->acceptsLogin = false;
    game_center::setStartupLogin(false);
    logs().expectLog("Fail to login to Game Center! Unknown error!");
    EXPECT_FALSE(game_center::login());
}

TEST_F(GameCenterService, ReviewAndLogoutNeedASignedInPlayer) {
    logs().expectLog("To review app you must login first!");
    EXPECT_FALSE(game_center::reviewApp());
    EXPECT_FALSE(game_center::logout());
    EXPECT_EQ(gameCenter->reviews, 0);

    gameCenter->report(true, false);
    EXPECT_TRUE(game_center::reviewApp());
    EXPECT_EQ(gameCenter->reviews, 1);
    EXPECT_TRUE(game_center::logout());
    EXPECT_EQ(gameCenter->logouts, 1);
}

} // namespace
