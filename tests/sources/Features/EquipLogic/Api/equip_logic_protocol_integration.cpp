// The equipment wrappers through real libcurl at the loopback fixture server:
// a summon's exact bytes as the server received them and its scripted answer
// reaching the callback, and applied sets the server holds to the owner
// state's sets.
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace equip = equip_logic::api::protocol;
using Response = proto_vantor::summon::SummonEquipmentsResponse;

class EquipLoopback : public game_test::WrapperLoopback {};

TEST_F(EquipLoopback, ASummonPostsItsExactBytesAndGetsTheScriptedEquipment) {
    constexpr const char* kPath = "/proto_gs_api/summon/summon_equipments";
    Response scripted;
    scripted.add_equipments()->set_equip_type(proto_vantor::EquipType(8));
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::vector<int> received;
    ASSERT_NE(equip::request_summonEquipments(10, false,
                                              [&](const Response* response) {
                                                  for (const auto& piece : response->equipments())
                                                      received.push_back(piece.equip_type());
                                              }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<int>{8}));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.summon.SummonRequest", "summon.proto", messageOf(records[0])),
              "count: 10\npayment_type: GOLD\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(EquipLoopback, TheServerDeclinesASetTheOwnerStateDoesNotHold) {
    // The owner state holds one rare set (protocol 41).
    ASSERT_TRUE(server.scenario("equip_medals.textproto"));
    using gameAPI::Unit;
    const auto applyRareSet = [] {
        equip::action_applyEquipmentSet(gameAPI::resource::Type::RareEquipmentSet, Unit::Type::Tank,
                                        Unit::EquipSlot::Weapon, Unit::Faction::Germany);
    };
    applyRareSet();
    sendBatch();
    auto records = recordsOf(game_test::kApplyPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["equipment_sets"].dump(), R"([{"equip_type":8,"faction":4,"resource_type":41}])");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());

    // A second set of the kind is more than the state gave: the batch is declined.
    applyRareSet();
    sendBatch();
    EXPECT_TRUE(pumpUntil([] { return !page_hooks_recorder::restarts().empty(); }));
}

} // namespace
