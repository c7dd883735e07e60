// Unit slots built from the battle config, their occupants, the slot
// keeper of the test mode, and grid cells.
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace battle_unit_slots_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;

class Slots : public BattleTest {
protected:
    // Replaces "slots_left" of the battle config with these points.
    static void setSlotPoints(std::initializer_list<std::pair<int, int>> points) {
        plist::Elem root = game_test::configDict(10, "");
        root.removeElem("slots_left");
        plist::Elem array = root.addArray("slots_left");
        for (const auto& [x, y] : points) {
            plist::Elem point = array.addDict(nullptr);
            point.addInt("x", x);
            point.addInt("y", y);
        }
    }
    BattleUnitSlotsBase& slots() { return *battle->field->getUnitSlots(); }
};

TEST_F(Slots, BothTeamsGetTheConfigsPointsTheRightMirroredAlongTheRoad) {
    setSlotPoints({{100, 10}, {70, 30}, {40, 0}});
    startBattle();
    for (Team team : {Team::Left, Team::Right}) {
        const auto& placed = slots().getSlots(team);
        ASSERT_EQ(placed.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(placed[i].index, i + 1);
            EXPECT_EQ(placed[i].team, team);
        }
    }
    EXPECT_EQ(slots().getSlots(Team::Left)[0].x, 100.0f);
    EXPECT_EQ(slots().getSlots(Team::Right)[0].x, 100.0f);
    EXPECT_EQ(slots().getSlots(Team::Right)[1].x, 130.0f);
    EXPECT_EQ(slots().getSlots(Team::Right)[1].y, 30.0f);
    EXPECT_EQ(slots().getSlots(Team::Right)[2].x, 160.0f);
    EXPECT_TRUE(slots().isFull(Team::Left));
    EXPECT_FALSE(slots().isFull(Team::Right));
    EXPECT_TRUE(slots().hasEmptySlot(Team::Right));
    EXPECT_EQ(slots().findSlot(Team::Right, 3)->getBattleUnit(), nullptr);
    EXPECT_EQ(slots().findSlot(Team::Right, 4), nullptr);
    EXPECT_TRUE(slots().getSlots(Team::Both).empty());
    // Units stand at their slots.
    EXPECT_EQ(slots().findSlot(Team::Right, 2)->getBattleUnit()->getX(), 130.0f);
}

TEST_F(Slots, WithoutPointsNeitherTeamHasASlot) {
    setSlotPoints({});
    startBattle();
    for (Team team : {Team::Left, Team::Right}) {
        EXPECT_TRUE(slots().getSlots(team).empty());
        EXPECT_FALSE(slots().isFull(team));
        EXPECT_FALSE(slots().isComplete(team));
        EXPECT_FALSE(slots().hasEmptySlot(team));
        EXPECT_FALSE(slots().addUnit(team, &squad("enemy_squad.textproto").equippedUnits()[0].getUnit()));
    }
    EXPECT_TRUE(battle->field->getUnits(Team::Both, -1, false).empty());
}

TEST_F(Slots, ASlotHoldsABattleUnitOrARecordButNeverBoth) {
    startBattle();
    BattleUnitSlot& held = *slots().findSlot(Team::Left, 1);
    BattleUnit* unit = held.getBattleUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(held.getUnit(), &unit->getUnitRecord());
    EXPECT_EQ(held.getUnitName().getUID(), 31u);

    const gameAPI::EquippedUnitWithState record = squad("enemy_squad.textproto").equippedUnits()[0];
    const std::string refused = checkReport("!\"Unit already set up\"");
    logs().expectLog(refused);
    held.setUnit(&record);
    EXPECT_EQ(held.getBattleUnit(), unit);

    held.setBattleUnit(nullptr);
    EXPECT_EQ(held.getState(), BattleUnitSlot::State::Empty);
    EXPECT_EQ(held.getUnit(), nullptr);
    EXPECT_EQ(held.getUnitName().getName(), gameAPI::Unit::Name::Num);
    EXPECT_EQ(int(gameAPI::Unit::Name::Num), 78);

    held.setUnit(&record);
    EXPECT_EQ(held.getUnit(), &record);
    EXPECT_EQ(held.getBattleUnit(), nullptr);
    held.setBattleUnit(unit);
    EXPECT_EQ(held.getState(), BattleUnitSlot::State::UnitRecord);
    EXPECT_EQ(logs().count(refused), 2u);
}

TEST_F(Slots, TheKeeperMovesUnitsInAndOutOfSlotsBeforeTheBattle) {
    ASSERT_TRUE(battle->context.load(&feature, attack("ussr_squad.textproto", "enemy_squad.textproto")));
    ASSERT_TRUE(battle->field->init(&battle->context, &battle->manager, 90));
    const gameAPI::Unit tank = squad("ussr_squad.textproto").equippedUnits()[0].getUnit();
    EXPECT_TRUE(slots().addUnit(Team::Right, &tank));
    EXPECT_EQ(slots().findSlotOfUnit(Team::Right, tank), slots().findSlot(Team::Right, 3));
    EXPECT_EQ(slots().getFormation(),
              (std::vector<uint64_t>{31ull << 32 | 1, 32ull << 32 | 2, 33ull << 32 | 3}));
    EXPECT_TRUE(slots().removeUnit(Team::Left, slots().findSlot(Team::Left, 2)->getUnitName()));
    EXPECT_EQ(slots().getFormation(), (std::vector<uint64_t>{31ull << 32 | 1, 33ull << 32 | 3}));

    battle->listener.lines.clear();
    battle->field->clearUnitSlots(Team::Right);
    EXPECT_FALSE(slots().isComplete(Team::Right));
    EXPECT_EQ(battle->listener.lines.size(), 4u);
    EXPECT_EQ(battle->listener.lines.back(), "onUpdateUnits");

    logs().expectLog(checkReport("!\"Invalid \" \"Team\" \" enum value!!!\""));
    EXPECT_FALSE(slots().addUnit(Team::Both, &tank));
    EXPECT_FALSE(slots().hasBattleUnits(Team::Both));
}

// Cell positions on a grid of 10 by 10 field units.
struct GridBattlefield : LineBattlefield {
    battle::EventPoint getCellPosition(int column, int row) const override {
        return {column * 10.0f, row * 10.0f};
    }
    void onUnitChangedCell(BattleUnit& unit, int column, int row) override {
        moves.push_back(std::to_string(unit.getUID()) + "@" + std::to_string(column) + "," +
                        std::to_string(row));
    }
    std::vector<std::string> moves;
};

TEST_F(Slots, GridCellsSwapTheirContentsAndMoveTheirUnits) {
    GridBattlefield field;
    // Without a set-up battle there is no logic queue for the unit to join.
    logs().expectLog(checkReport("res"));
    logs().expectLog(checkReport("mBFVaryManager"));
    BattleUnit* unit =
        field.createUnit(Team::Left, squad("ussr_squad.textproto").equippedUnits()[0], 0, 0, -1);
    GridSlot a(&field, 1, 2), b(&field, 3, 4);
    a.setBattleUnit(unit);
    a.value = 7;
    a.record = squad("ussr_squad.textproto").equippedUnits()[1];
    a.swapContents(b);
    EXPECT_EQ(a.getBattleUnit(), nullptr);
    EXPECT_EQ(b.getBattleUnit(), unit);
    EXPECT_EQ(b.value, 7);
    EXPECT_EQ(b.record.getUnit().getUID(), 32u);
    EXPECT_EQ(b.getColumn(), 3);
    EXPECT_EQ(unit->getX(), 30.0f);
    EXPECT_EQ(unit->getY(), 40.0f);
    EXPECT_EQ(field.moves, (std::vector<std::string>{std::to_string(unit->getUID()) + "@3,4"}));
}

} // namespace battle_unit_slots_test
