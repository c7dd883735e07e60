// The units wrappers through real libcurl at the loopback fixture server: a
// batch of actions as the server received it, and a summon whose scripted
// answer reaches the callback.
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace units = units_logic::api::protocol;
using gameAPI::Unit;

class UnitsLoopback : public game_test::WrapperLoopback {};

TEST_F(UnitsLoopback, ABatchOfUnitActionsArrivesInOrder) {
    units::action_lockUnit(7, false);
    units::action_putOnEquipment(7, {});
    units::action_takeOffMedal(9);
    units::action_changeSummonFaction(Unit::Faction::America);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    EXPECT_EQ(batch.actions(0).units_actions().unit_unlock().unit_id(), 7u);
    EXPECT_TRUE(batch.actions(1).equipment_actions().has_equipment_put_on_unit());
    EXPECT_EQ(batch.actions(2).medals_actions().medal_take_off().medal_ids(0), 9u);
    EXPECT_EQ(batch.actions(3).units_actions().change_summon_faction().faction(), proto_vantor::AMERICA);
}

TEST_F(UnitsLoopback, ASummonPostsItsExactBytesAndGetsTheScriptedUnits) {
    constexpr const char* kPath = "/proto_gs_api/owner/summon_units_by_gold";
    proto_vantor::SummonUnitsResponse scripted;
    scripted.add_units()->set_unit_id(41);
    scripted.add_units()->set_unit_id(42);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::vector<uint32_t> received;
    ASSERT_NE(units::request_summonUnits(10, false,
                                         [&](const proto_vantor::SummonUnitsResponse* response) {
                                             for (const auto& unit : response->units())
                                                 received.push_back(unit.unit_id());
                                         }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<uint32_t>{41, 42}));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], kPath);
    proto_vantor::SummonUnitsRequest expected;
    expected.set_count(10);
    EXPECT_EQ(messageOf(records[0]), expected.SerializeAsString());
    EXPECT_EQ(decoded("proto_vantor.SummonUnitsRequest", "owner.proto", messageOf(records[0])),
              "count: 10\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace
