// The page context through real libcurl against the loopback fixture server:
// a server in maintenance answers the enter with HTTP 503, the alert's button
// enters again, and the typical owner state opens the mode map.
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/sources/page_context/page_context_fixture.h"

namespace page_context_test {
namespace {

class PageContextLoopback : public gs_test::EngineTest, protected PageContextWorld {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        gs_test::serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
        startEngine([this](app::InitParams& params) {
            params.modules = app::kAllModules;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            game_test::tabletScreen(params);
        });
        game_test::createGameQueues();
        game_test::resetStandIns();
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
        ASSERT_NO_FATAL_FAILURE(setUp());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }
    void TearDown() override {
        tearDown();
        gameAPI::context::stop();
        gameAPI::context::shutdown();
        gameAPI::context::testing::setGameQueueTimeout(0);
        game_test::removeGameQueues();
        game_test::resetStandIns();
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    size_t entersRecorded() {
        size_t count = 0;
        for (const auto& record : server.records("protocol"))
            count += record["path"] == game_test::kEnterPath;
        return count;
    }

    test_support::FixtureServer server;
    oracle::TempDir cache;
};

TEST_F(PageContextLoopback, MaintenanceShowsItsAlertAndItsButtonEntersAgain) {
    ASSERT_TRUE(server.script({{"path", "owner/enter"}, {"action", "status"}, {"status", 503}, {"count", 1}}));
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->title(), "IDS_APP_MAINTENANCE_TITLE");
    EXPECT_EQ(topAlert()->message(), "IDS_APP_MAINTENANCE_TEXT (error code: 2)");
    EXPECT_EQ(entersRecorded(), 1u);
    EXPECT_EQ(currentPageName(), "");

    topAlert()->press(0);
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    EXPECT_EQ(entersRecorded(), 2u);
    EXPECT_EQ(gameAPI::context::getMode(), gameAPI::context::Mode::Owner);
    EXPECT_EQ(alerts().shown, 1);
    EXPECT_EQ(page_context::findRequestLabel("Owner"), -1);
}

} // namespace
} // namespace page_context_test
