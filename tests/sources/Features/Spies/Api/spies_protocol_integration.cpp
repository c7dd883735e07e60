// The spy wrappers through real libcurl at the loopback fixture server: a
// battle's two actions as the server received them, and the spy list.
#include "sources/Features/Spies/Api/spies_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = spies::api::protocol;
using gameAPI::BattleResult;

class SpyLoopback : public game_test::WrapperLoopback {};

TEST_F(SpyLoopback, ABattleArrivesInOrderAndTheSpiesReachTheCallback) {
    protocol::action_attackStart(1);
    protocol::action_attackFinish(BattleResult::Win, {{5, 75, 20, 0}}, {});
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
    EXPECT_FALSE(batch.actions(0).spies_actions().spies_attack_start().has_formation());
    EXPECT_EQ(decoded("proto_vantor.AttackFinish", "attack.proto",
                      batch.actions(1).spies_actions().spies_attack_finish().SerializeAsString()),
              "result: WIN\nplayer_unit_states {\n  unit_states {\n    unit_id: 5\n    unit_health: 75\n    "
              "unit_energy: 20\n  }\n}\nenemy_unit_states {\n}\n");

    constexpr const char* kPath = "/proto_gs_api/spies/get_spies";
    proto_vantor::Spies scripted;
    scripted.add_spies();
    scripted.set_available_since(1700000123);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));
    uint32_t since = 0;
    ASSERT_NE(protocol::request_getSpies(
                  [&](const proto_vantor::Spies* spies) { since = spies->available_since(); }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return since != 0; }));
    EXPECT_EQ(since, 1700000123u);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(messageOf(records[0]).empty());
}

} // namespace
