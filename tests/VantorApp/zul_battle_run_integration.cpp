// The game as `vantor` runs it over the checkout's bundle, into a base
// defence battle played by the committed touch file alone: the fixture
// server answers the enter with a base defence player past the tutorial,
// whom the touches take from the mode map through the campaign page into
// its mission's battle, the grid filled from the squad. The touch file then
// taps "StartBtn" and the battle plays to its end by its own
// numbers. The root hook only watches: the battle running, its finish, and
// the debriefing the finish shows; it ends the run a little after that.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace zul_battle_run {
namespace {

using battle::api::Battlefield;
using battle::api::BattleState;

// Frames the run goes on once the debriefing shows, for the frames saved.
constexpr int kFramesAfterDebriefing = 20;

struct Seen {
    int frame = 0;
    int runningFrame = -1;
    int finishedFrame = -1;
    int debriefingFrame = -1;
    std::string debriefing;
    BattleState lastState = BattleState::None;
};
Seen gSeen;

std::string debriefingOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (const Page* popup = page_manager::getPopup(i, false);
            popup && popup->getName().find("Debriefing") != std::string::npos)
            return popup->getName();
    return {};
}

void onFrame(float) {
    ++gSeen.frame;
    Battlefield* field = Battlefield::findDefaultInstance();
    if (!dynamic_cast<battle::ui::ZULBattlePage*>(page_manager::getCurrentPage()) || !field)
        return;
    gSeen.lastState = field->getState();
    if (gSeen.lastState == BattleState::Running && gSeen.runningFrame < 0)
        gSeen.runningFrame = gSeen.frame;
    if (field->isFinished() && gSeen.finishedFrame < 0)
        gSeen.finishedFrame = gSeen.frame;
    if (gSeen.debriefingFrame < 0 && !(gSeen.debriefing = debriefingOpen()).empty())
        gSeen.debriefingFrame = gSeen.frame;
    if (gSeen.debriefingFrame > 0 && gSeen.frame - gSeen.debriefingFrame >= kFramesAfterDebriefing)
        std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = kru_page_run::BattleRunHooks<onFrame, false>::kHooks;

class ZULBattleRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 104; }
    // One battle seed, so every run plays the same battle.
    void completeSettings(root::Settings& settings) override { settings.battleSeed = "171"; }
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_zul.textproto"));
        ASSERT_TRUE(server.offerContent({"campaign", "region_tutorial_1"}));
        // The touch file, and a stop should the battle never finish; the run
        // ends itself once the debriefing has shown.
        std::ofstream(options.touchesFile)
            << oracle::readFile(test_support::sourceDir() + "/tests/fixtures/tours/battle_zul.touches")
            << "@" << limitSeconds() << "s terminate\n";
        gSeen = Seen();
    }
};

TEST_F(ZULBattleRun, TheStartTouchPlaysTheBattleToItsDebriefing) {
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_GT(gSeen.runningFrame, 0) << "the start tap began the battle";
    ASSERT_GT(gSeen.finishedFrame, gSeen.runningFrame) << "the battle finished";
    EXPECT_EQ(gSeen.lastState, BattleState::Finished);
    EXPECT_GE(gSeen.debriefingFrame, gSeen.finishedFrame) << "the finish showed its debriefing";
    EXPECT_FALSE(gSeen.debriefing.empty());
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace
} // namespace zul_battle_run
