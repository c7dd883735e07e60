// The game as `vantor` runs it over the checkout's bundle, into a base
// defence battle played by the committed touch file alone: the fixture
// server answers the enter with a base defence player past the tutorial,
// whom the touches take from the mode map through the campaign page into
// its mission's battle, the grid filled from the squad. The touch file then
// taps "StartBtn" and the battle plays to its end by its own
// numbers. The root hook only watches: the battle running, its finish, and
// the debriefing the finish shows; it ends the run a little after that.
#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/tour_battle_run.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace zul_battle_run {
namespace {

tour_battle_run::Seen gSeen;

void onFrame(float) {
    tour_battle_run::watchFrame<battle::ui::ZULBattlePage>(gSeen);
}

constexpr VantorViewController::GameHooks kGameHooks = kru_page_run::BattleRunHooks<onFrame, false>::kHooks;

class ZULBattleRun : public tour_battle_run::TourBattleRun {
protected:
    int limitSeconds() const override { return 104; }
    // One battle seed, so every run plays the same battle.
    void completeSettings(root::Settings& settings) override { settings.battleSeed = "171"; }
    void SetUp() override {
        RootRun::SetUp();
        // The run ends itself once the debriefing has shown.
        playTour("battle_zul.textproto", "battle_zul");
        gSeen = tour_battle_run::Seen();
    }
};

TEST_F(ZULBattleRun, TheStartTouchPlaysTheBattleToItsDebriefing) {
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_GT(gSeen.runningFrame, 0) << "the start tap began the battle";
    ASSERT_GT(gSeen.finishedFrame, gSeen.runningFrame) << "the battle finished";
    tour_battle_run::expectDebriefed(gSeen);
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace
} // namespace zul_battle_run
