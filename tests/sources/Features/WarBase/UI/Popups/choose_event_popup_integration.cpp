// The events list against the loopback fixture server through real libcurl:
// each show records a visit of the events page, which the server reads from
// the next apply batch.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using war_base::ui::ChooseEventPopup;

class ChooseEventLoopback : public game_test::ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
        ASSERT_TRUE(
            vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
        war_base::api::WarBase::registerFeature();
        summon_event::api::SummonEvent::registerFeature();
        activity_event::api::ActivityEvent::registerFeature();
        activity_event::api::ActivityEventSummon::registerFeature();
        war_base::ui::registerChooseEventPopup();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        PopupPage::installToolkitHooks();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        game_test::stopUILibrary();
        gameAPI::context::stop();
        activity_event::api::ActivityEventSummon::registerFeature(false);
        activity_event::api::ActivityEvent::registerFeature(false);
        summon_event::api::SummonEvent::registerFeature(false);
        war_base::api::WarBase::registerFeature(false);
        vary::removeQueue(war_base::api::Process::kQueue);
        ContextLoopback::TearDown();
    }

    void showAndClose() {
        ASSERT_TRUE(PopupPage::show(ChooseEventPopup::getPageName(), nullptr));
        for (int i = 0; i < 10; ++i)
            page_manager::update(0.016f);
        ASSERT_NE(page_manager::getPopupsCount(), 0u);
        PopupPage::closeAllPopups();
        for (int i = 0; i < 30; ++i)
            page_manager::update(0.016f);
    }

    // The owner actions of every apply batch, as the server read them.
    std::vector<std::string> actionsSeenByServer() {
        std::vector<std::string> actions;
        for (const auto& record : recordsOf(game_test::kApplyPath))
            for (const auto& name : record.value("owner_actions", nlohmann::json::array()))
                actions.push_back(name.get<std::string>());
        return actions;
    }

private:
    oracle::TempDir mBundle;
};

TEST_F(ChooseEventLoopback, EachShowReachesTheServerAsAVisitOfTheEventsPage) {
    showAndClose();
    showAndClose();
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
    const std::vector<std::string> actions = actionsSeenByServer();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "uncategorized_actions.visit_events_page"), 2)
        << testing::PrintToString(actions);
}

} // namespace
