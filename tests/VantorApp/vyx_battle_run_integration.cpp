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
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/tour_battle_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace vyx_battle_run {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
namespace vyx = battle::api::vyx_current_battle_context;

// What the run's hook saw of the hero too, by frame number.
struct Seen : tour_battle_run::Seen {
    int popupFrame = -1;
    bool pausedUnderPopup = true;
    int closedFrame = -1;
    bool heroUnlocked = false;
    int runningAgainFrame = -1;
    size_t leftUnitsAtClose = 0;
    int spawnFrame = -1;
};
Seen gSeen;

template <class Popup> bool popupOpen() {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        if (dynamic_cast<Popup*>(page_manager::getPopup(i, false)))
            return true;
    return false;
}

void onFrame(float) {
    Battlefield* field = tour_battle_run::watchFrame<battle::ui::VYXBattlePage>(gSeen);
    if (!field)
        return;
    const BattleState state = gSeen.lastState;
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

class VYXBattleRun : public tour_battle_run::TourBattleRun {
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
        // The run ends itself once the debriefing has shown.
        playTour("battle_vyx.textproto", "battle_vyx");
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
    tour_battle_run::expectDebriefed(gSeen);
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace
} // namespace vyx_battle_run
