// The alliances war as `vantor` shows it, through the real host and game
// root, against the loopback fixture server with the alliance leader of
// "alliance_leader", who also holds ra_basic's rating arena: on the home
// screen a finger taps the battle button, then the mode chooser's alliances
// card, and the rating arena window opens on the alliances war. The popups
// of its arrival chain are closed, and its alliances war rating lists the
// server's twelve alliances with the own third; a second later the run
// ends, its last saved frame showing the tab.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace alliances_war_run {

using rating_arena::ui::RatingArenaMainPopup;
using run_stages::kSecond;

// The alliance leader's clock: its quests, summons and arena are current then.
constexpr int64_t kNow = 1767225600;
// The mode chooser's cards are named by their feature's type.
constexpr const char* kAlliancesCard = "Screen.Scroller._container.39.Button";
constexpr const char* kWarRatingPath = "/proto_gs_api/alliances/get_rating";

enum class Stage { ToHome, ToChooser, ToWindow, ToRating, OnRating, Done };

struct RunRecord : run_stages::Progress<Stage> {
    bool tappedBattle = false;
    bool tappedCard = false;
    bool sawWarTab = false;
    size_t rows = 0;
    std::string ownRowPlace;
    std::string lastScreen;
};
RunRecord gRun;

RatingArenaMainPopup* window() {
    return dynamic_cast<RatingArenaMainPopup*>(gRun.settledPopup(RatingArenaMainPopup::getPageName()));
}

// The help, the welcome dialog and its reward the window opens on arrival,
// closed one by one as they settle.
void closeArrivalPopups() {
    gRun.closeSettledPopupOver(RatingArenaMainPopup::getPageName());
}

const UIPDynamicScroller* ratingList(RatingArenaMainPopup* main) {
    const UIElement* list = main->getRoot()->getChildByPath("Screen.Content.Scroller");
    return list ? list->findProp<UIPDynamicScroller>() : nullptr;
}

void watchFrame(float) {
    if (!run_stages::ownerFrame(gRun))
        return;
    switch (gRun.stage) {
    case Stage::ToHome:
    case Stage::ToChooser:
        run_stages::tapToModeCard(gRun, Stage::ToHome, Stage::ToChooser, Stage::ToWindow, kAlliancesCard);
        break;
    case Stage::ToWindow:
        if (RatingArenaMainPopup* main = window()) {
            gRun.sawWarTab = main->getGlobalTabType() == RatingArenaMainPopup::GlobalTabType::AllianceWar &&
                             main->getTabType() == RatingArenaMainPopup::TabType::AllianceRatings;
            gRun.moveTo(Stage::ToRating);
        }
        break;
    case Stage::ToRating:
        closeArrivalPopups();
        if (RatingArenaMainPopup* main = window()) {
            const UIPDynamicScroller* list = ratingList(main);
            if (list && list->getNumItems() > 0) {
                const auto* rating = rating_arena::api::AlliancesWarRatingLogic::get();
                gRun.rows = rating ? rating->size() : 0;
                const UIElement* own = list->findItem(2);
                const UIElement* place =
                    own && own->getName() == "player_item" ? own->getChildByPath("Bkg.Place") : nullptr;
                gRun.ownRowPlace = place ? place->findProp<UIPText>()->getText() : "";
                gRun.moveTo(Stage::OnRating);
            }
        }
        break;
    case Stage::OnRating:
        // A second on the tab, so the last saved frame shows it settled.
        if (gRun.framesInStage > kSecond)
            gRun.finish(Stage::Done);
        break;
    case Stage::Done:
        break;
    }
}

using AlliancesWarRun = game_run::WatchedRun<watchFrame, gRun>;

TEST_F(AlliancesWarRun, TheModeChoosersAlliancesCardOpensTheAlliancesWarRatingWithTheOwnAllianceThird) {
    test_support::logs().expectLog("info.campaign_info().current_stage() > 0");
    test_support::logs().expectLog("!\"Invalid battle scale!\"");
    ASSERT_TRUE(enterOwner("alliance_leader.textproto", kNow));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done) << run_stages::stoppedAt(gRun);
    EXPECT_TRUE(gRun.sawWarTab);
    EXPECT_EQ(gRun.rows, 12u);
    EXPECT_EQ(gRun.ownRowPlace, "3");
    EXPECT_EQ(recordsOf(kWarRatingPath).size(), 1u);

    expectLastFramePng();
}

} // namespace alliances_war_run
