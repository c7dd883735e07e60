// The tutorial's army panel and commanders strip on the seeded battle: the
// steps the commanders tab, a commander's tap and the orders ask for, the
// card taps' event, the sandbox hint's card, and the orders' look-ups.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/six_aside.h"

namespace tutorial_battle_test {
namespace {

using test_support::logs;
using UCTab = battle::ui::BattlePageUnits::UCTabTypes;

constexpr gameAPI::AbilityType kBomber = gameAPI::AbilityType(30);
constexpr uint32_t kZhukov = 201;

int gCardTaps = 0;
void onCardTapped() {
    ++gCardTaps;
}

uint32_t uidOf(const UIElement* card) {
    const UIPUserData* data = card ? card->findProp<UIPUserData>() : nullptr;
    return data ? uint32_t(data->getData()) : 0u;
}

class TutorialKRUHud : public TutorialKRUPage {
protected:
    battle::api::CommanderOrdersManager& orders() const {
        return *battlefield()->getCommanderOrdersManager();
    }
    KRUBattleCommandersUI_Tutorial& commanders(KRUBattlePage_Tutorial& page) const {
        return *dynamic_cast<KRUBattleCommandersUI_Tutorial*>(page.getCommandersUI());
    }
    // The player's order full, as the battlefield reports it.
    void charge(KRUBattlePage_Tutorial& page) {
        orders().setEnergy(Team::Left, kZhukov, 100.0f);
        commanders(page).setCommanderProgress(kZhukov, 0.0f);
        commanders(page).onEnergyChanged();
    }
};

TEST_F(TutorialKRUHud, TheCommandersTabAndACommandersTapMoveTheSecondBattleOnlyAtTheirMoments) {
    at(1, 5);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    BattlePageUnits_Tutorial& panel = units(*page);
    logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"units_logic::ui::lib::UCTabTypes\" \" enum value!!!\""));
    EXPECT_EQ(panel.getTab(UCTab(2)), nullptr);
    ASSERT_NE(panel.getTab(UCTab::Commanders), nullptr);
    // The tab button's click.
    panel._selectUCTab(UCTab::Commanders);
    EXPECT_TRUE(recorder.seen.empty()) << "not the tab's moment";
    panel._selectUCTab(UCTab::Units);
    at(1, 9);
    panel._selectUCTab(UCTab::Commanders);
    EXPECT_EQ(recorder.seen, Steps{"1,10"});

    // The panel answers whether the tap placed its commander.
    const auto zhukov = battle::api::BattleContext::get()->getSquad(Team::Left).getCommander(kZhukov);
    at(1, 11);
    EXPECT_FALSE(panel._onCommanderCardTap(zhukov, false)) << "the placed commander leaves";
    EXPECT_TRUE(recorder.seen.empty());
    at(1, 10);
    EXPECT_TRUE(panel._onCommanderCardTap(zhukov, false));
    EXPECT_TRUE(recorder.seen.empty()) << "not the tap's moment";
    EXPECT_FALSE(panel._onCommanderCardTap(zhukov, false));
    at(1, 11);
    EXPECT_TRUE(panel._onCommanderCardTap(zhukov, false));
    EXPECT_EQ(recorder.seen, Steps{"1,12"});
    EXPECT_EQ(page->getCommanderCard(KRUBattlePage_Tutorial::kAnyOrder), nullptr) << "placed";
    EXPECT_FALSE(panel._onCommanderCardTap(zhukov, false));
    EXPECT_EQ(uidOf(page->getCommanderCard(KRUBattlePage_Tutorial::kAnyOrder)), kZhukov)
        << "the removed commander's card, on the commanders tab";
}

TEST_F(TutorialKRUHud, EveryUnitCardTapIsCounted) {
    at(2, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    gCardTaps = 0;
    event::regHandler<game_event::Id::TutorialUnitCardTapped, onCardTapped>();
    units(*page)._onUnitCardTap(record(31), false);
    units(*page)._onUnitCardTap(record(31), false);
    event::unregHandler<game_event::Id::TutorialUnitCardTapped, onCardTapped>();
    EXPECT_EQ(gCardTaps, 2);
}

// A battle lesson keeps the lineup it set up: a second tap on a card puts
// in nothing more and takes nothing out, in the opening battles, the
// sandbox and the boss battle; past them the tap takes the unit out again.
TEST_F(TutorialKRUHud, ALessonsCardTapsPutUnitsInAndTakeNoneOut) {
    const struct {
        GlobalStepType lesson;
        bool keeps;
    } cases[] = {{1, true}, {3, true}, {6, true}, {8, true}, {16, false}};
    for (const auto& [lesson, keeps] : cases) {
        SCOPED_TRACE(lesson);
        at(lesson, 19);
        KRUBattlePage_Tutorial* page = openTutorial();
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        battlefield()->clearUnitSlots(Team::Left);
        const gameAPI::Unit& unit = record(31)->getUnit();
        units(*page)._onUnitCardTap(record(31), false);
        ASSERT_NE(battlefield()->getUnitSlots()->findSlotOfUnit(Team::Left, unit), nullptr) << "put in";
        units(*page)._onUnitCardTap(record(31), false);
        EXPECT_EQ(battlefield()->getUnitSlots()->findSlotOfUnit(Team::Left, unit) != nullptr, keeps);
        EXPECT_EQ(page->_canSetSlotUnit(nullptr), !keeps) << "nor does a squad's tap empty its slot";
        EXPECT_TRUE(page->_canSetSlotUnit(record(32)));
    }
}

TEST_F(TutorialKRUHud, AReadyBomberMovesTheLessonOnlyWhileTheEnemyLives) {
    battle_test::giveOrder(battle_test::CName::GZhukov, "bomber");
    at(1, 12);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
    ASSERT_EQ(recorder.seen, Steps{"1,13"});
    EXPECT_EQ(page->getOrderCard(kBomber), commanders(*page).getCommanderInfos()[0].card);
    EXPECT_EQ(page->getOrderCard(gameAPI::AbilityType(34)), nullptr);
    EXPECT_FALSE(commanders(*page).isOrderReady(kBomber));
    EXPECT_FALSE(commanders(*page).isOrderReady(gameAPI::AbilityType(34)));
    charge(*page);
    EXPECT_TRUE(commanders(*page).isOrderReady(kBomber));
    runSeconds(0.1f);
    EXPECT_EQ(recorder.seen, (Steps{"1,13", "1,14"}));

    at(1, 13);
    battlefield()->killUnits(Team::Right);
    charge(*page);
    runSeconds(0.1f);
    EXPECT_TRUE(recorder.seen.empty()) << "the enemy has no health left";
}

TEST_F(TutorialKRUHud, OnlyAStartingOrderAtItsMomentMovesTheLesson) {
    at(1, 19);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
    for (const uint32_t local : {14u, 15u}) {
        SCOPED_TRACE(local);
        at(1, local);
        charge(*page);
        ASSERT_TRUE(orders().useOrder(Team::Left, kZhukov));
        EXPECT_EQ(recorder.seen, local == 15 ? Steps{"1,16"} : Steps{}) << "the order's start only";
        ASSERT_GE(frames.pumpUntil([&] { return !commanders(*page).isOrderRunning(); }, 600), 0);
        EXPECT_EQ(recorder.seen, local == 15 ? Steps{"1,16"} : Steps{}) << "its show and end ask nothing";
    }
}

TEST_F(TutorialKRUHud, AnEnemyOrderStartingInTheBossBattlesWaitMovesItToItsHighlight) {
    for (const uint32_t local : {6u, 7u}) {
        SCOPED_TRACE(local);
        at(8, 19);
        BattlePageTest::loadBattle(true, "attack/ussr_squad.textproto", kru_battle_page_test::kCountry,
                                   nullptr, "attack/enemy_commander_squad.textproto");
        auto* page = dynamic_cast<KRUBattlePage_Tutorial*>(open(KRUBattlePage_Tutorial::kPageName));
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
        at(8, local);
        orders().setEnergy(Team::Right, 301, 100.0f);
        ASSERT_TRUE(orders().useOrder(Team::Right, 301));
        EXPECT_EQ(recorder.seen, local == 7 ? Steps{"8,8"} : Steps{});
        EXPECT_NE(page->getEnemyCommanderPoint(),
                  glm::vec2(render::get()->getScreenSize().x - 180.0f, 200.0f))
            << "the enemy's card shows";
    }
}

TEST_F(TutorialKRUHud, TheSandboxHintFollowsTheStrongestUnplacedCardUntilTheStart) {
    gameAPI::power_calc::loadCoefs();
    at(6, 19);
    KRUBattlePage_Tutorial* page = openTutorial("attack/ussr_no_commanders.textproto");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    EXPECT_TRUE(page->getHintPath().empty()) << "every card is placed";
    battlefield()->clearUnitSlots(Team::Left);
    place(*page, 31, 1);
    const auto hinted = [page] {
        const std::string& path = page->getHintPath();
        return path.empty() ? 0u : uidOf(page->getRoot()->getChildByPath(path.c_str()));
    };
    const uint32_t infantryPower = record(33)->getUnit().getPower();
    const uint32_t tankPower = record(32)->getUnit().getPower();
    EXPECT_EQ(hinted(), tankPower > infantryPower ? 32u : 33u) << "infantry unless a tank is stronger";
    EXPECT_TRUE(tutorial_logic::ui::lib::hasHand());
    place(*page, hinted(), 2);
    const uint32_t last = hinted();
    EXPECT_NE(last, 0u);
    ASSERT_NO_FATAL_FAILURE(startTutorialBattle(*page));
    EXPECT_TRUE(page->getHintPath().empty()) << "the battle started";
    EXPECT_FALSE(tutorial_logic::ui::lib::hasHand());
}

TEST_F(TutorialKRUHud, TheSandboxHintGoesWithTheLastFreeSlot) {
    gameAPI::power_calc::loadCoefs();
    at(6, 19);
    KRUBattlePage_Tutorial* page = openTutorial("attack/six_ussr_squad.textproto");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    battlefield()->getUnitSlots()->setUnit(Team::Left, slot(1), nullptr);
    battlefield()->getUnitSlots()->setUnit(Team::Left, slot(6), nullptr);
    place(*page, 56, 6);
    ASSERT_FALSE(page->getHintPath().empty()) << "the T-34's card, the last unplaced";
    EXPECT_TRUE(tutorial_logic::ui::lib::hasHand());
    place(*page, 51, 1);
    EXPECT_TRUE(page->getHintPath().empty()) << "every slot is filled";
    EXPECT_FALSE(tutorial_logic::ui::lib::hasHand());
}

} // namespace
} // namespace tutorial_battle_test
