// The game as `vantor` runs it over the checkout's bundle, into a VYX battle
// played by the committed touch file alone: the fixture server answers the
// enter with a VYX player past the tutorial, whom the touches take from the
// mode map through the campaign page into its mission's battle; the run's
// settings name the ad networks, and the touch file scripts the rewarded
// unit's load and show. It taps "StartBtn", the mercenary card's
// video button, the new unit popup twice (the first tap stops its roll, the
// second closes it) and drags the hero's card onto the road; the battle then
// plays to its end. The root hook only watches: the battle's states, the
// popup over a paused battle, the hero, the battle running again once the
// popup closed, and the debriefing the finish shows; it ends the run a
// little after that.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace vyx_battle_run {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
namespace vyx = battle::api::vyx_current_battle_context;

// Frames the run goes on once the debriefing shows, for the frames saved.
constexpr int kFramesAfterDebriefing = 20;

// What the run's hook saw, by frame number (one frame per 0.05 s step).
struct Seen {
    int frame = 0;
    int runningFrame = -1;
    int popupFrame = -1;
    bool pausedUnderPopup = true;
    int closedFrame = -1;
    bool heroUnlocked = false;
    int runningAgainFrame = -1;
    size_t leftUnitsAtClose = 0;
    int spawnFrame = -1;
    int finishedFrame = -1;
    int debriefingFrame = -1;
    std::string debriefing;
    BattleState lastState = BattleState::None;
};
Seen gSeen;

template <class Popup> bool popupOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (dynamic_cast<Popup*>(page_manager::getPopup(i, false)))
            return true;
    return false;
}

// The name of the debriefing popup open, empty when none is.
std::string debriefingOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (const Page* popup = page_manager::getPopup(i, false);
            popup && popup->getName().find("Debriefing") != std::string::npos)
            return popup->getName();
    return {};
}

void watchFinish(const Battlefield& field) {
    if (field.isFinished() && gSeen.finishedFrame < 0)
        gSeen.finishedFrame = gSeen.frame;
    if (gSeen.debriefingFrame < 0 && !(gSeen.debriefing = debriefingOpen()).empty())
        gSeen.debriefingFrame = gSeen.frame;
    if (gSeen.debriefingFrame > 0 && gSeen.frame - gSeen.debriefingFrame >= kFramesAfterDebriefing)
        std::raise(SIGTERM);
}

void onFrame(float) {
    ++gSeen.frame;
    Battlefield* field = Battlefield::findDefaultInstance();
    if (!dynamic_cast<battle::ui::VYXBattlePage*>(page_manager::getCurrentPage()) || !field)
        return;
    const BattleState state = field->getState();
    gSeen.lastState = state;
    watchFinish(*field);
    if (state == BattleState::Running && gSeen.runningFrame < 0)
        gSeen.runningFrame = gSeen.frame;
    if (popupOpen<battle::VYXNewUnitPopup>()) {
        if (gSeen.popupFrame < 0)
            gSeen.popupFrame = gSeen.frame;
        gSeen.pausedUnderPopup = gSeen.pausedUnderPopup && state == BattleState::Paused;
        return;
    }
    if (gSeen.popupFrame < 0)
        return;
    if (gSeen.closedFrame < 0) {
        gSeen.closedFrame = gSeen.frame;
        gSeen.heroUnlocked = vyx::getAdsUnit() != nullptr;
        gSeen.leftUnitsAtClose = field->getUnits(Team::Left, -1, true).size();
    }
    if (state == BattleState::Running && gSeen.runningAgainFrame < 0)
        gSeen.runningAgainFrame = gSeen.frame;
    if (gSeen.spawnFrame < 0 && field->getUnits(Team::Left, -1, true).size() > gSeen.leftUnitsAtClose)
        gSeen.spawnFrame = gSeen.frame;
}

constexpr VantorViewController::GameHooks kGameHooks = kru_page_run::BattleRunHooks<onFrame, false>::kHooks;

class VYXBattleRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 124; }
    // A deployment's advertising settings; one battle seed, so every run
    // plays the same battle.
    void completeSettings(root::Settings& settings) override {
        settings.adNetworkNames = "Unity,AdMob,Tapligh,Facebook,AppLovin,Appodeal,Yandex,Telegram,VK,Gamepush";
        settings.adMediationProvider = "max";
        settings.battleSeed = "166";
    }
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_vyx.textproto"));
        ASSERT_TRUE(server.offerContent({"campaign", "region_tutorial_1"}));
        // The touch file, and a stop should the battle never finish; the run
        // ends itself once the debriefing has shown.
        std::ofstream(options.touchesFile)
            << oracle::readFile(test_support::sourceDir() + "/tests/fixtures/tours/battle_vyx.touches")
            << "@" << limitSeconds() << "s terminate\n";
        gSeen = Seen();
    }
};

TEST_F(VYXBattleRun, TheTouchesUnlockTheMercenaryByVideoAndPlayTheBattleToItsDebriefing) {
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    test_support::logs().expectLog("It can be incremented by 1!");
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_GT(gSeen.runningFrame, 0) << "the start tap began the battle";
    ASSERT_GT(gSeen.popupFrame, gSeen.runningFrame) << "the watched video opened the new unit popup";
    EXPECT_TRUE(gSeen.pausedUnderPopup) << "the battle waited under the popup";
    ASSERT_GT(gSeen.closedFrame, gSeen.popupFrame) << "the popup's taps closed it";
    EXPECT_TRUE(gSeen.heroUnlocked) << "the video unlocked the hero";
    ASSERT_GE(gSeen.runningAgainFrame, gSeen.closedFrame) << "the battle ran again, not paused";
    EXPECT_GT(gSeen.spawnFrame, gSeen.runningAgainFrame) << "the hero's card dragged onto the road spawned it";
    ASSERT_GT(gSeen.finishedFrame, gSeen.spawnFrame) << "the battle finished";
    EXPECT_EQ(gSeen.lastState, BattleState::Finished);
    EXPECT_GE(gSeen.debriefingFrame, gSeen.finishedFrame) << "the finish showed its debriefing";
    EXPECT_FALSE(gSeen.debriefing.empty());
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace
} // namespace vyx_battle_run
