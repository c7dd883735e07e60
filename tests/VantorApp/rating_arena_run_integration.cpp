// The rating arena's window as `vantor` shows it, through the real host and
// game root, against the loopback fixture server with the arena player of
// "ra_basic": on the home screen a finger taps the battle button, then the
// mode chooser's rating arena card, and the window opens on its attack tab.
// The popups its arrival chain opens are closed, the ratings tab is tapped
// and shows the server's fifty members, each row (of the ratings, the pool
// and the logs) with the power the profile it opens shows. Back on the attack tab a tap on the
// first opponent in view asks for the arena's partial update and then the
// attack, which opens the arena's battle page against that opponent. Every
// fifth frame is saved as a PNG.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rating_arena_run {

using battle::ui::BattlePage_RatingArena;
using rating_arena::ui::RatingArenaMainPopup;
using run_screens::currentPageNamed;
using run_stages::kSecond;
using run_stages::tapPath;

constexpr int64_t kNow = 1700000000;
// The mode chooser's cards are named by their feature's type.
constexpr const char* kArenaCard = "Screen.Scroller._container.28.Button";
constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
constexpr const char* kGetRatingPath = "/proto_gs_api/rating_arena/get_rating";

enum class Stage { ToHome, ToChooser, ToWindow, OnAttack, ToRatings, BackToAttack, ToBattle, Done };

struct RunRecord : run_stages::Progress<Stage> {
    bool tappedBattle = false;
    bool tappedCard = false;
    bool sawAttackTab = false;
    size_t ratingRows = 0;
    size_t powerlessMembers = 0;
    // Other players whose row shows another power than their profile.
    std::vector<std::string> disagreeing;
    std::string tappedName;
    bool attackMode = false;
    bool defenceMode = true;
    std::string enemyName;
    std::string lastScreen;
};
RunRecord gRun;

RatingArenaMainPopup* window() {
    return dynamic_cast<RatingArenaMainPopup*>(gRun.settledPopup(RatingArenaMainPopup::getPageName()));
}

// The row of the first opponent that starts inside the attack tab's list as
// it is scrolled and can be attacked.
UIElement* firstAttackableRowInView(UIElement* root) {
    const UIElement* scroller = root->getChildByPath("Screen.Content.Scroller");
    const UIPScroller* list = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    if (!list)
        return nullptr;
    for (UIElement* item = list->getContainer()->getFirstChild(); item; item = item->getNext())
        if (item->getPos().y >= list->getOffset().y && item->findChild("AttackButton"))
            return item;
    return nullptr;
}

// Another player owns only the squad he shows; the player owns more, and
// his entry's profile has the power the game gives him.
void checkAgrees(const rating_arena::api::AttackPlayer& player) {
    PlayerProfile* own = PlayerProfile::getInstance();
    if (player.isSelf())
        return;
    if (own && player.getProfile().getAccountId() == own->getAccount().getAccountId()) {
        if (player.getProfile().getAllUnitsPower() != own->updatePower())
            gRun.disagreeing.push_back("the player: profile " +
                                       std::to_string(player.getProfile().getAllUnitsPower()) + ", own " +
                                       std::to_string(own->updatePower()));
        return;
    }
    if (player.getPower() != player.getProfile().getAllUnitsPower())
        gRun.disagreeing.push_back(std::string(player.getProfile().getName().data()) + ": row " +
                                   std::to_string(player.getPower()) + ", profile " +
                                   std::to_string(player.getProfile().getAllUnitsPower()));
}

// Each row of the ratings, the enemy pool and the logs against the profile
// its avatar opens.
void checkRowsAgreeWithProfiles() {
    using History = rating_arena::api::RatingArenaHistoryLogic;
    for (const auto& member : rating_arena::api::RatingArenaRatingLogic::get()->getPlayers())
        checkAgrees(*member);
    const auto* pool = rating_arena::api::RatingArenaBattleLogic::get();
    for (uint32_t i = 0; i < pool->getPlayersCount(); ++i)
        checkAgrees(pool->getPlayer(i));
    const History* history = History::get();
    for (History::Type type : {History::Type::Attack, History::Type::Defence})
        for (uint32_t i = 0; i < history->getLogsCount(type); ++i)
            checkAgrees(history->getLog(type, static_cast<int>(i))->player);
}

// The help, the welcome dialog and its reward the window opens on arrival,
// closed one by one as they settle.
void closeArrivalPopups() {
    gRun.closeSettledPopupOver(RatingArenaMainPopup::getPageName());
}

void watchFrame(float) {
    // The attack leaves the owner's mode on the way to the battle page.
    if (gRun.stage < Stage::ToBattle && gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    switch (gRun.stage) {
    case Stage::ToHome:
    case Stage::ToChooser:
        run_stages::tapToModeCard(gRun, Stage::ToHome, Stage::ToChooser, Stage::ToWindow, kArenaCard);
        break;
    case Stage::ToWindow:
        if (RatingArenaMainPopup* main = window()) {
            gRun.sawAttackTab = main->getTabType() == RatingArenaMainPopup::TabType::Attack;
            gRun.moveTo(Stage::OnAttack);
        }
        break;
    case Stage::OnAttack:
        closeArrivalPopups();
        if (RatingArenaMainPopup* main = window(); main && !page_manager::isInputBlocked()) {
            tapPath(main->getRoot(), "Screen.Tabs.Tab_2");
            gRun.moveTo(Stage::ToRatings);
        }
        break;
    case Stage::ToRatings:
        closeArrivalPopups();
        if (RatingArenaMainPopup* main = window();
            main && main->getTabType() == RatingArenaMainPopup::TabType::Ratings) {
            const UIElement* list = main->getRoot()->getChildByPath("Screen.Content.Scroller");
            const auto* rows = list ? list->findProp<UIPDynamicScroller>() : nullptr;
            gRun.ratingRows = rows ? rows->getNumItems() : 0;
            const auto& members = rating_arena::api::RatingArenaRatingLogic::get()->getPlayers();
            gRun.powerlessMembers = size_t(std::count_if(
                members.begin(), members.end(), [](const auto& member) { return member->getPower() == 0; }));
            checkRowsAgreeWithProfiles();
            if (gRun.ratingRows > 0 && tapPath(main->getRoot(), "Screen.Tabs.Tab_0"))
                gRun.moveTo(Stage::BackToAttack);
        }
        break;
    case Stage::BackToAttack:
        if (RatingArenaMainPopup* main = window();
            main && main->getTabType() == RatingArenaMainPopup::TabType::Attack &&
            !page_manager::isInputBlocked()) {
            if (UIElement* row = firstAttackableRowInView(main->getRoot())) {
                const UIElement* name = row->findChild("Name");
                gRun.tappedName = name ? name->findProp<UIPText>()->getText() : "?";
                test_support::tapOnScreen(row->findChild("AttackButton"));
                gRun.moveTo(Stage::ToBattle);
            }
        }
        break;
    case Stage::ToBattle:
        if (BasePage* page = currentPageNamed(BattlePage_RatingArena::kPageName)) {
            const UIElement* start = page->getRoot()->getChildByPath("__content.StartBtn");
            if (start && !start->isDisabled() &&
                !run_screens::hudShowing(BattlePage_RatingArena::kPageName)) {
                gRun.attackMode = gameAPI::context::getMode() == gameAPI::context::Mode::Attack;
                gRun.defenceMode = dynamic_cast<BattlePage_RatingArena*>(page)->isDefenceMode();
                gRun.enemyName =
                    battle::api::BattleContext::get()->getAttackContext().enemyProfile.getName().data();
                gRun.finish(Stage::Done);
            }
        }
        break;
    case Stage::Done:
        break;
    }
}

using RatingArenaRun = game_run::WatchedRun<watchFrame, gRun>;

TEST_F(RatingArenaRun, TouchesShowTheRatingsTabAndAnAttackFromTheAttackTabOpensTheArenasBattlePage) {
    ASSERT_TRUE(enterOwner("ra_basic.textproto", kNow));
    ASSERT_TRUE(server.partialUpdate("pu_rating_arena.textproto"));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done) << run_stages::stoppedAt(gRun);
    EXPECT_TRUE(gRun.sawAttackTab);
    EXPECT_GT(gRun.ratingRows, 0u);
    EXPECT_EQ(gRun.powerlessMembers, 0u) << "every member fights with a squad";
    EXPECT_EQ(gRun.disagreeing, std::vector<std::string>());
    EXPECT_TRUE(gRun.attackMode);
    EXPECT_FALSE(gRun.defenceMode) << "the opponent's squad has units";
    // The battle is against the opponent of the tapped row.
    EXPECT_FALSE(gRun.tappedName.empty());
    EXPECT_EQ(gRun.enemyName, gRun.tappedName);
    EXPECT_EQ(recordsOf(kPartialUpdatePath).size(), 1u);
    // The ratings tab fetched the list; the partial update made it stale, so
    // the battle page fetched it again ahead of the battle's result.
    EXPECT_EQ(recordsOf(kGetRatingPath).size(), 2u);

    expectLastFramePng();
}

} // namespace rating_arena_run
