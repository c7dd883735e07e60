// The single arena's battle page over the shared attack squads. Without an
// enemy squad it edits the tournament's formation: the enemy's side hidden,
// the start button that stores the formation as (position, uid) and opens
// the search, the close and the season's end that leave for the mode map.
// With one the battle starts by itself and counts the points of a victory.
#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/Battle/battle_page_single_arena_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace single_arena_battle_page_test {
namespace {
TEST_F(ArenaBattlePage, WithoutAnEnemySquadThePlayerArrangesTheFormationAlone) {
    ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
    BattlePage_SingleArena* page = openArenaPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isFormationMode());
    const UIElement* start = find("__content.StartBtn");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isDisabled()) << "until the view is ready";
    EXPECT_TRUE(hasKey(start, "IDS_ARENA_BATTLE_START"));
    // Past the show effect, which slides the HUD in.
    runSeconds(2.0f);
    EXPECT_EQ(start->getPos(), glm::vec2(0.0f, -98.0f));
    for (const char* hidden :
         {"__content.VS", "__content.OpponentAurasBtn", "__content.ArmyPower_1", "__content.EnemyArmyBtn"}) {
        SCOPED_TRACE(hidden);
        ASSERT_NE(find(hidden), nullptr);
        EXPECT_TRUE(find(hidden)->isHidden());
    }
    EXPECT_EQ(find("__content.PlayerAurasBtn")->getPos(), glm::vec2(34.0f, 32.0f));
    EXPECT_EQ(find("__content.ArmyPower_0")->getPos(), glm::vec2(125.0f, 32.0f));
    EXPECT_NE(find("__content.FormationBtn"), nullptr);
    EXPECT_NE(find("__content.Girl.Bkg.Content"), nullptr);
    page->onBackButtonPressed();
    runSeconds(0.5f);
    EXPECT_EQ(currentPage(), BattlePage_SingleArena::kPageName);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ArenaBattlePage, StartStoresTheFormationAsPositionsAndUidsAndOpensTheSearch) {
    ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
    ASSERT_NE(openArenaPage(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(0.5f);
    EXPECT_EQ(topPopupName(), "SingleArenaSearchOpponentsPopup");
    // The squad's own formation maps positions to uids.
    gameAPI::Formation::Pairs expected =
        battle::api::BattleContext::get()->getSquad(battle::Team::Left).getFormation().getUnits();
    gameAPI::Formation::Pairs stored = tournament().getFormation().getUnits();
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored, expected);
}

TEST_F(ArenaBattlePage, StartWithoutUnitsOnlyAsksForThem) {
    ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false, false));
    ASSERT_NE(openArenaPage(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(0.5f);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_TRUE(tournament().getFormation().getUnits().empty());
    EXPECT_EQ(std::string(toast().text.data()), ui_tools::localize("IDS_BATTLE_NOTIFICATION_SELECT_HEROES"));
}

TEST_F(ArenaBattlePage, CloseAndTheSeasonsEndLeaveTheFormationForTheModeMap) {
    {
        SCOPED_TRACE("close");
        ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
        ASSERT_NE(openArenaPage(), nullptr);
        ASSERT_TRUE(test_support::tapElement(find("__content.CloseBtn")));
        runSeconds(0.1f);
        const auto& queued = ui_popup_queue::getEntries();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].name, "SingleArenaLeaguesPopup");
        EXPECT_EQ(int(queued[0].priority), 1);
        runSeconds(1.0f);
        EXPECT_EQ(currentPage(), "ModeMapPage");
    }
    {
        SCOPED_TRACE("season's end");
        ui_popup_queue::clear();
        ASSERT_NO_FATAL_FAILURE(loadArenaBattle(false));
        ASSERT_NE(openArenaPage(), nullptr);
        event::send<game_event::Id::SingleArenaSeasonEnded>();
        runSeconds(1.0f);
        EXPECT_EQ(currentPage(), "ModeMapPage");
        EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    }
}

TEST_F(ArenaBattlePage, WithAnEnemyTheBattleStartsByItselfAndCountsTheVictorysPoints) {
    // The fixture's battle config names no campaign stage for the battle
    // HUD's unlocks.
    test_support::logs().expectLog("stageElem.isValid()");
    ASSERT_NO_FATAL_FAILURE(loadArenaBattle(true));
    BattlePage_SingleArena* page = openArenaPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isFormationMode());
    EXPECT_EQ(find("__content.StartBtn"), nullptr);
    EXPECT_EQ(find("__content.CloseBtn"), nullptr);
    EXPECT_EQ(find("__content.FormationBtn"), nullptr);
    event::send<game_event::Id::SingleArenaSeasonEnded>();
    page->onBackButtonPressed();
    ASSERT_GE(
        frames.pumpUntil(
            [] { return battlefield() && battlefield()->getState() == battle::api::BattleState::Running; },
            1200),
        0)
        << "the battle began within 20 s of frames";
    EXPECT_EQ(currentPage(), BattlePage_SingleArena::kPageName);
    EXPECT_EQ(find("__content.PauseBtn"), nullptr);
    runSeconds(2.0f);
    const UIElement* value = find("__content.AdditionalHeaderParam.Panel.Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->findProp<UIPText>()->getText(),
              std::to_string(tournament().getBattlePointsPreview(battlefield()->getBattleSeconds(), true)));
    EXPECT_EQ(find("__content.Time")->getPos().x, 50.0f);
}

} // namespace
} // namespace single_arena_battle_page_test
