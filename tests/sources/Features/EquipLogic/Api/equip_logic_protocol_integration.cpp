// An equipment summon through real libcurl at the loopback fixture server: the
// exact bytes as the server received them, and its scripted answer reaching
// the callback.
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

} // namespace
