// What the battle-record fillers write into the attack messages: states in
// order as floats, formation maps keeping a position's first uid.
#include "sources/CommonApi/Battle/battle_records.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace gameAPI;

TEST(BattleRecords, UnitStatesAreAppendedInOrderAsFloats) {
    proto_vantor::UnitStates message;
    message.add_unit_states()->set_unit_id(1);
    const UnitStates states = {{9, 33.3, 0.5, 4}, {2, 100, 1e300, 0}, {9, -1e300, 0, 0}};
    ASSERT_TRUE(fillUnitStates(states, &message));
    ASSERT_EQ(message.unit_states_size(), 4);
    EXPECT_EQ(message.unit_states(1).unit_id(), 9u);
    EXPECT_EQ(message.unit_states(1).unit_health(), 33.3f);
    EXPECT_EQ(message.unit_states(1).unit_energy(), 0.5f);
    EXPECT_EQ(message.unit_states(2).unit_id(), 2u);
    // Beyond the float range is infinity, as the hardware rounds.
    EXPECT_EQ(message.unit_states(2).unit_energy(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(message.unit_states(3).unit_health(), -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(fillUnitStates(states, nullptr));
}

TEST(BattleRecords, CommanderStatesAreAppendedInOrder) {
    proto_vantor::CommanderStates message;
    ASSERT_TRUE(fillCommanderStates({{4, 12.5f}, {3, 0}}, &message));
    ASSERT_EQ(message.commander_states_size(), 2);
    EXPECT_EQ(message.commander_states(0).commander_id(), 4u);
    EXPECT_EQ(message.commander_states(0).commander_energy(), 12.5f);
    EXPECT_EQ(message.commander_states(1).commander_id(), 3u);
    EXPECT_FALSE(fillCommanderStates({}, nullptr));
}

TEST(BattleRecords, AFormationPositionGivenTwiceKeepsItsFirstUid) {
    proto_vantor::Formation message;
    ASSERT_TRUE(fillFormation({{11, 0}, {12, 1}, {11, 5}}, {{1, 70}, {1, 71}}, &message));
    ASSERT_EQ(message.formation_size(), 2);
    EXPECT_EQ(message.formation().at(11), 0u);
    EXPECT_EQ(message.formation().at(12), 1u);
    ASSERT_EQ(message.commanders_size(), 1);
    EXPECT_EQ(message.commanders().at(1), 70u);
    EXPECT_FALSE(fillFormation({}, {}, nullptr));
}

TEST(BattleRecords, OnlyAVictoryIsAWin) {
    EXPECT_EQ(battleResultToProto(BattleResult::Win), proto_vantor::WIN);
    EXPECT_EQ(battleResultToProto(BattleResult::Lose), proto_vantor::LOSE);
    EXPECT_EQ(battleResultToProto(BattleResult(7)), proto_vantor::LOSE);
}

} // namespace
