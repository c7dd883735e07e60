// The drag of placed squads between the KRU unit slots before the battle: a
// tap takes the player's squad out or shows an enemy's tooltip, a drag swaps
// or moves with its live preview, and the battle start ends a drag cleanly.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "tests/sources/Features/Battle/UI/army_panel_fixture.h"
#include "tests/support/engine/touches.h"

namespace army_panel_test {
namespace {

using battle::Team;

int gSwaps = 0;
void onSwapped() {
    ++gSwaps;
}

class SquadDrag : public ArmyPanel {
protected:
    void SetUp() override {
        ArmyPanel::SetUp();
        gSwaps = 0;
        event::regHandler<game_event::Id::BattleUnitsSwapped, onSwapped>();
        // Four of five slots filled.
        std::vector<SquadUnit> units = sevenUnits();
        units[4].slot = 0;
        ASSERT_NO_FATAL_FAILURE(loadSquad(units));
        ASSERT_NE(open(), nullptr);
        // The show effect over, which holds input back.
        for (int i = 0; i < 120; ++i)
            frame();
        // The field refitted to the tablet's screen; no frame runs after.
        tabletScreen();
        battle::view::getBattlefieldView()->updateScale();
        find("__content")->getProp<UIPScreenResizable>()->apply();
    }
    // The test config's first slots of both teams lie on one spot; the
    // enemy's second slot stands apart.
    void TearDown() override {
        event::unregHandler<game_event::Id::BattleUnitsSwapped, onSwapped>();
        ArmyPanel::TearDown();
    }
    static battle::view::BattleUnitSlotsView* slotsView() {
        return battle::view::getBattlefieldView()->getUnitSlotsView();
    }
    static glm::vec2 slotPoint(Team team, int index) {
        const UIElement* element = slotsView()->getSlotElement(int(team), index);
        return element ? test_support::screenCentre(element) : glm::vec2(0.0f);
    }
    // The squad view of the battle unit in the slot, or null.
    static battle::view::SquadView* squadIn(Team team, int index) {
        const battle::api::BattleUnit* unit =
            battlefield()->getUnitSlots()->getSlots(team)[size_t(index)].getBattleUnit();
        return unit ? battle::view::getBattlefieldView()->findSquadView(unit->getUID()) : nullptr;
    }
    bool send(const glm::vec2& at, uint32_t kind) {
        InputEvent touch = test_support::oneFinger(at, kind);
        return panel()->onInput(touch);
    }
    void drag(const std::vector<glm::vec2>& path) {
        send(path.front(), 0);
        for (size_t i = 1; i < path.size(); ++i)
            send(path[i], 1);
        send(path.back(), 2);
    }
};

TEST_F(SquadDrag, ATapOnTheOwnSquadEmptiesItsSlotAndOnAnEnemyShowsItsTooltip) {
    const size_t from = soundCount();
    drag({slotPoint(Team::Left, 1)});
    EXPECT_EQ(placed(), (std::vector<uint32_t>{31, 0, 33, 34, 0}));
    EXPECT_EQ(sounds(from), std::vector<std::string>{"event:/UI/Global_Unit_Select"});
    EXPECT_FALSE(battle::ui::BattleUnitTooltip::getRoot()->isVisible());

    const std::vector<uint32_t> before = placed();
    drag({slotPoint(Team::Right, 1)});
    EXPECT_EQ(placed(), before);
    EXPECT_TRUE(battle::ui::BattleUnitTooltip::getRoot()->isVisible());
    EXPECT_NE(battle::ui::BattleUnitTooltip::getRoot()->getChildByPath("Content.Body"), nullptr);
}

TEST_F(SquadDrag, ADragOntoAFilledSlotSwapsThroughRealTouches) {
    // Laid out on the test's small screen, the panel's touch wall and the
    // start button stand over the slots once refitted; out of the way.
    find("__content.Units")->setVisible(false);
    find("__content.StartBtn")->setVisible(false);
    const glm::vec2 from = slotPoint(Team::Left, 0);
    const glm::vec2 to = slotPoint(Team::Left, 2);
    test_support::touchAt(from, 0);
    test_support::touchAt((from + to) * 0.5f, 1);
    test_support::touchAt(to, 1);
    test_support::touchAt(to, 2);
    EXPECT_EQ(placed(), (std::vector<uint32_t>{33, 32, 31, 34, 0}));
    EXPECT_EQ(gSwaps, 1);
}

TEST_F(SquadDrag, ADragMovesOntoAnEmptySlotAndChangesNothingBackHomeOrTooFarRight) {
    drag({slotPoint(Team::Left, 0), slotPoint(Team::Left, 4)});
    EXPECT_EQ(placed(), (std::vector<uint32_t>{0, 32, 33, 34, 31}));
    EXPECT_EQ(gSwaps, 1);

    const std::vector<uint32_t> before = placed();
    drag({slotPoint(Team::Left, 1), slotPoint(Team::Left, 2), slotPoint(Team::Left, 1)});
    EXPECT_EQ(placed(), before) << "dropped on its own slot";
    const float beyond = render::get()->getScreenSize().x * 0.5f + 200.0f;
    drag({slotPoint(Team::Left, 1), slotPoint(Team::Left, 2), {beyond + 1.0f, slotPoint(Team::Left, 2).y}});
    EXPECT_EQ(placed(), before) << "released right of the reach";
    EXPECT_EQ(gSwaps, 1);
    for (int i : {1, 2, 3, 4})
        EXPECT_FLOAT_EQ(squadIn(Team::Left, i)->getAlpha(), 1.0f) << i;
}

TEST_F(SquadDrag, AnEnemySquadNeverDrags) {
    battle::view::SquadView* enemy = squadIn(Team::Right, 1);
    ASSERT_NE(enemy, nullptr);
    const std::vector<uint32_t> before = placed();
    send(slotPoint(Team::Right, 1), 0);
    send(slotPoint(Team::Left, 1), 1);
    EXPECT_FLOAT_EQ(enemy->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(squadIn(Team::Left, 1)->getAlpha(), 1.0f) << "no hover";
    send(slotPoint(Team::Left, 1), 2);
    EXPECT_EQ(placed(), before);
    EXPECT_EQ(gSwaps, 0);
}

TEST_F(SquadDrag, TheHoveredSquadHidesUntilTheDragMovesOnAndTheStartRestoresEverything) {
    battle::view::SquadView* source = squadIn(Team::Left, 0);
    battle::view::SquadView* first = squadIn(Team::Left, 1);
    battle::view::SquadView* second = squadIn(Team::Left, 2);
    const size_t squads = battle::view::getBattlefieldView()->getSquadViews().size();
    send(slotPoint(Team::Left, 0), 0);
    send(slotPoint(Team::Left, 1), 1);
    EXPECT_FLOAT_EQ(source->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(first->getAlpha(), 0.0f);
    send(slotPoint(Team::Left, 2), 1);
    EXPECT_FLOAT_EQ(first->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->getAlpha(), 0.0f);
    // The copies are the panel's, not the view's.
    EXPECT_EQ(battle::view::getBattlefieldView()->getSquadViews().size(), squads);

    panel()->_onBattleStarted();
    EXPECT_FLOAT_EQ(source->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->getAlpha(), 1.0f);
    // The drag is over: the lifted finger changes nothing.
    const std::vector<uint32_t> before = placed();
    EXPECT_TRUE(send(slotPoint(Team::Left, 2), 2));
    EXPECT_EQ(placed(), before);
    EXPECT_EQ(gSwaps, 0);
}

} // namespace
} // namespace army_panel_test
