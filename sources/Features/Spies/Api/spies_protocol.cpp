#include "sources/Features/Spies/Api/spies_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace spies::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::SpiesActions* spiesActions() {
    return game::createOwnerUserAction()->mutable_spies_actions();
}

} // namespace

void action_attackStart(uint32_t spyIndex) {
    spiesActions()->mutable_spies_attack_start()->mutable_spies_info()->set_spy_index(spyIndex);
}

void action_attackFinish(gameAPI::BattleResult result, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates) {
    proto_vantor::AttackFinish* finish = spiesActions()->mutable_spies_attack_finish();
    finish->set_result(gameAPI::battleResultToProto(result));
    gameAPI::fillUnitStates(playerStates, finish->mutable_player_unit_states());
    gameAPI::fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
}

uint32_t request_getSpies(SpiesCallback callback) {
    return game::_request<proto_vantor::Spies>(std::move(callback), "/proto_gs_api/spies/get_spies",
                                               proto_vantor::GetSpiesRequest(), game::InputPolicy::Background,
                                               true);
}

} // namespace spies::api::protocol
