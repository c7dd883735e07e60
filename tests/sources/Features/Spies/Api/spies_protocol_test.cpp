// The spy wrappers: each call against the owner action it records or the
// request it posts.
#include "sources/Features/Spies/Api/spies_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = spies::api::protocol;
using gameAPI::BattleResult;
using gameAPI::protocol::InputPolicy;

constexpr int kSpies = 18;

class SpyWrappers : public game_test::WrapperTest {};

TEST_F(SpyWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // The first spy still selects the spies' info; no formation.
        {"start first spy", [] { protocol::action_attackStart(0); }, kSpies, 1, "spies_info { }"},
        {"start", [] { protocol::action_attackStart(2); }, kSpies, 1, "spies_info { spy_index: 2 }"},
        {"won",
         [] {
             protocol::action_attackFinish(BattleResult::Win, {{3, 50.5, 10, 4}, {1, 0, 0, 0}},
                                           {{9, 100, 0, 0}});
         },
         kSpies, 2,
         "result: 1 player_unit_states { unit_states { unit_id: 3 unit_health: 50.5 unit_energy: 10 } "
         "unit_states { unit_id: 1 } } enemy_unit_states { unit_states { unit_id: 9 unit_health: 100 } }"},
        // Empty state lists are still sent.
        {"lost", [] { protocol::action_attackFinish(BattleResult::Lose, {}, {}); }, kSpies, 2,
         "result: 2 player_unit_states { } enemy_unit_states { }"},
        {"other result", [] { protocol::action_attackFinish(BattleResult(7), {}, {}); }, kSpies, 2,
         "result: 2 player_unit_states { } enemy_unit_states { }"},
    };
    expectActions(cases);
}

TEST_F(SpyWrappers, TheSpiesAreFetchedInTheBackgroundYetAFailureRestarts) {
    const PostCase cases[] = {
        {"spies",
         [&] {
             return post<proto_vantor::GetSpiesRequest, proto_vantor::Spies>(
                 [](protocol::SpiesCallback cb) { return protocol::request_getSpies(cb); });
         },
         "/proto_gs_api/spies/get_spies", "", InputPolicy::Background},
    };
    expectPosts(cases);
}

} // namespace
