// The page context through real libcurl against the loopback fixture server:
// a server in maintenance answers the enter with HTTP 503, the alert's button
// enters again, and the typical owner state opens the mode map.
#include "tests/sources/page_context/page_context_fixture.h"
#include "tests/support/game/context_loopback.h"

namespace page_context_test {
namespace {

class PageContextLoopback : public game_test::ContextLoopback, protected PageContextWorld {
protected:
    // The page context makes the first enter itself.
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(setUp());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }
    void TearDown() override {
        tearDown();
        game_test::ContextLoopback::TearDown();
    }

    size_t entersRecorded() {
        size_t count = 0;
        for (const auto& record : server.records("protocol"))
            count += record["path"] == game_test::kEnterPath;
        return count;
    }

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
