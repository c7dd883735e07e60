#include "TolmarEngine/ios/services/GameCenter.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/game_center.h"
#include "platform/gamekit/gamekit.h"
#include "platform/kit/run_loop.h"
#include "platform/testing/reset_all.h"
#include "tests/TolmarEngine/native/common/account_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace account_test;
using gamekit::testing::Auth;
using test_support::logs;

namespace {

struct StatusEvent {
    int status;
    bool onMainThread;
};

std::vector<StatusEvent>& statusEvents() {
    static std::vector<StatusEvent> events;
    return events;
}

void onStatus(int status) {
    statusEvents().push_back({status, kit::RunLoop::main().isMainThread()});
}

std::vector<int> statuses() {
    std::vector<int> out;
    for (const StatusEvent& e : statusEvents())
        out.push_back(e.status);
    return out;
}

// The Game Center centre over the game-services stand-in, with the engine's
// Game Center and account services.
class GameCenterCentre : public AccountTest {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        statusEvents().clear();
        AccountTest::SetUp();
    }
    void TearDown() override {
        event::unregHandler<event::Id::GameCenterStateChanged, &onStatus>();
        AccountTest::TearDown();
        centre.reset();
        platform::testing::resetAll();
    }
    void launch() {
        centre = std::make_unique<GameCenter>();
        GameCenter::setupCallbacks();
        answerFile(binaryPayload([](plist::Elem root) { root.addString("AccountID", "acc-1"); }));
        start();
        event::regHandler<event::Id::GameCenterStateChanged, &onStatus>();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            kit::RunLoop::main().runUntilIdle();
            pump();
        }
    }

    std::unique_ptr<GameCenter> centre;
};

TEST_F(GameCenterCentre, SignInIsReportedOncePerPlayerId) {
    launch();
    gamekit::testing::nextAuthentication(Auth::presentsUI());
    gamekit::testing::nextAuthentication(Auth::signedIn("P123", "Zo\xC3\xAB"));
    EXPECT_TRUE(game_center::login());
    settle();
    EXPECT_EQ(statuses(), (std::vector<int>{1}));
    EXPECT_STREQ(game_center::getPlayerId().data(), "P123");
    EXPECT_STREQ(game_center::getPlayerName(), "Zo\xC3\xAB");
    // The engine's account asks the server about the player at once.
    EXPECT_EQ(account::getServiceState(account::GameCenter), account::RequestingStatus);

    centre->onActivate();
    EXPECT_EQ(statuses(), (std::vector<int>{1}));
    gamekit::testing::signInFromSettings("P456", "Other");
    centre->onActivate();
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1}));
    EXPECT_STREQ(game_center::getPlayerId().data(), "P456");
}

TEST_F(GameCenterCentre, ACancelIsSentAsTwoAndBlocksTheNextLogin) {
    launch();
    gamekit::testing::nextAuthentication(Auth::failed({2, "cancelled"}));
    EXPECT_TRUE(game_center::login());
    settle();
    EXPECT_EQ(statuses(), (std::vector<int>{2}));
    EXPECT_TRUE(game_center::isCancelled());
    EXPECT_FALSE(game_center::login());
    EXPECT_TRUE(logs().contains("GameCenter login failed with error: 'cancelled'"));
}

TEST_F(GameCenterCentre, ErrorSixteenMarksGameCenterUnsupported) {
    launch();
    EXPECT_TRUE(game_center::isSupported());
    gamekit::testing::nextAuthentication(Auth::failed({16, "not supported"}));
    game_center::login();
    settle();
    EXPECT_FALSE(centre->isSupported());
    EXPECT_FALSE(game_center::isSupported());
}

TEST_F(GameCenterCentre, LogoutForgetsThePlayerUntilTheNextActivation) {
    gamekit::testing::signInFromSettings("P1", "Ana");
    launch();
    centre->onActivate();
    ASSERT_TRUE(game_center::isLoggedIn());
    EXPECT_TRUE(game_center::logout());
    EXPECT_FALSE(game_center::isLoggedIn());
    centre->onActivate();
    EXPECT_TRUE(game_center::isLoggedIn());
    EXPECT_EQ(statuses(), (std::vector<int>{1, 0, 1}));
}

TEST_F(GameCenterCentre, ASecondLoginAddsNoHandler) {
    launch();
    EXPECT_TRUE(centre->login());
    EXPECT_TRUE(centre->login());
    EXPECT_EQ(gamekit::testing::handlerInstalls(), 1);
}

TEST_F(GameCenterCentre, FrameworkThreadOutcomesReachTheEngineOnTheMainThread) {
    launch();
    gamekit::testing::deliverOnFrameworkThread(true);
    game_center::login();
    gamekit::testing::nextAuthentication(Auth::signedIn("P9", "Bo"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gamekit::testing::pendingFrameworkThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(gamekit::testing::pendingFrameworkThreads(), 0);
    EXPECT_TRUE(statusEvents().empty());
    settle();
    ASSERT_EQ(statusEvents().size(), 1u);
    EXPECT_TRUE(statusEvents()[0].onMainThread);
}

TEST_F(GameCenterCentre, TheReviewPromptNeedsASignedInPlayer) {
    gamekit::testing::signInFromSettings("P1", "Ana");
    launch();
    logs().expectLog("To review app you must login first!");
    EXPECT_FALSE(game_center::reviewApp());
    centre->onActivate();
    EXPECT_TRUE(game_center::reviewApp());
    EXPECT_EQ(gamekit::testing::reviewRequests(), 1);
}

} // namespace
