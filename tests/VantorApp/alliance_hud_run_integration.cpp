// A headless run of the game root against the loopback fixture server on
// the bundle's "alliance" config: the leader of an alliance at
// war sees no invitation to join on the main menu's alliance button and the
// alliance war's markers on its battle button; a player in the rejoin
// cooldown, in no alliance and knowing none, sees the invitation.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace alliance_hud_run {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

struct RunRecord {
    int framesOnMenu = -1;
    bool alliance = false;
    bool hint = false;
    std::vector<uint32_t> battleMarkers;
    std::string lastPage;
};
RunRecord gRun;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    auto* page = dynamic_cast<war_base::ui::MainMenuPage*>(page_manager::getCurrentPage());
    if (!page)
        return;
    gRun.lastPage = page->getName().c_str();
    if (++gRun.framesOnMenu < 3 * kSecond)
        return;
    UIElement* root = page->getRoot();
    gRun.alliance = root->getChildByPath("Content.Alliance") != nullptr;
    gRun.hint = root->getChildByPath("Content.Alliance.hint_arrow.hint_bkg") != nullptr;
    if (UIElement* marker = root->getChildByPath("Content.Battle.Notification"))
        gRun.battleMarkers = marker->getProp<UIPNotification>()->getPossibilities();
    std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class AllianceHudRun : public game_run::RootRun {
protected:
    void runOwner(const char* owner) {
        gRun = RunRecord();
        test_support::logs().expectLog("GameCenter login failed with error");
        test_support::logs().expectLog("info.campaign_info().current_stage() > 0");
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
        ASSERT_TRUE(server.scenario(owner));
        // The owner's clock: its quests and summons are current then.
        ASSERT_TRUE(server.setServerTime(1767225600));
        EXPECT_EQ(run(kGameHooks), 0);
        ASSERT_GE(gRun.framesOnMenu, 3 * kSecond) << "no main menu; last: " << gRun.lastPage;
        ASSERT_TRUE(gRun.alliance) << "no alliance button on " << gRun.lastPage;
    }
};

bool holds(const std::vector<uint32_t>& markers, uint32_t marker) {
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

TEST_F(AllianceHudRun, TheLeaderAtWarSeesNoInvitationAndTheWarsMarkers) {
    ASSERT_NO_FATAL_FAILURE(runOwner("alliance_leader.textproto"));
    EXPECT_FALSE(gRun.hint);
    EXPECT_TRUE(holds(gRun.battleMarkers, 110));
    EXPECT_TRUE(holds(gRun.battleMarkers, 111));
}

TEST_F(AllianceHudRun, APlayerInTheCooldownIsInvitedToJoin) {
    ASSERT_NO_FATAL_FAILURE(runOwner("no_alliance_cooldown.textproto"));
    EXPECT_TRUE(gRun.hint);
    EXPECT_FALSE(holds(gRun.battleMarkers, 110));
}

} // namespace alliance_hud_run
