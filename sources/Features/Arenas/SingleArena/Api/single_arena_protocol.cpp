#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"

#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"

namespace single_arena::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::SingleArenaActions* arenaActions() {
    return game::createOwnerUserAction()->mutable_single_arena_actions();
}

} // namespace

void action_unlockSingleArena() {
    game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_unlock_feature()->set_feature(
        proto_vantor::SINGLE_ARENA);
}

proto_vantor::AttackStart* action_attackStart() {
    return arenaActions()->mutable_single_arena_attack_start();
}

void action_cancelArena() {
    arenaActions()->mutable_cancel_arena();
}

void action_attackFinish(gameAPI::BattleResult result, const std::string& enemyPlayerId,
                         const gameAPI::UnitStates& ownStates, const gameAPI::UnitStates& enemyStates,
                         uint32_t arenaPoints) {
    proto_vantor::AttackFinish* finish = arenaActions()->mutable_single_arena_attack_finish();
    finish->set_result(gameAPI::battleResultToProto(result));
    gameAPI::fillUnitStates(ownStates, finish->mutable_player_unit_states());
    gameAPI::fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
    proto_vantor::SingleArenaAttackFinishInfo* info = finish->mutable_single_arena_info();
    info->set_arena_points(arenaPoints);
    info->set_player_id(enemyPlayerId);
}

void action_saveState(uint32_t arenaPoints, const std::vector<PlayerPoints>& players) {
    proto_vantor::SaveSingleArenaState* state = arenaActions()->mutable_save_single_arena_state();
    state->set_arena_points(arenaPoints);
    auto* byPlayer = state->mutable_arena_points_by_player_id();
    for (const PlayerPoints& player : players)
        byPlayer->insert({player.playerId, player.arenaPoints});
}

proto_vantor::FinishArena* action_finishArena(uint32_t place) {
    proto_vantor::FinishArena* finish = arenaActions()->mutable_finish_arena();
    finish->set_place(place);
    return finish;
}

void action_collectSeasonReward() {
    arenaActions()->mutable_collect_single_arena_season_reward();
}

uint32_t request_startSingleArena(int arenaType, const gameAPI::Formation& formation,
                                  StartCallback callback) {
    proto_vantor::StartSingleArenaRequest request;
    request.set_arena_type(SingleArenaSettings::toProtoArenaType(static_cast<ArenaType>(arenaType)));
    gameAPI::fillFormation(formation.getUnits(), formation.getCommanders(), request.mutable_formation());
    return game::_request<proto_vantor::StartSingleArenaResponse>(
        std::move(callback), "/proto_gs_api/single_arena_attack/start_single_arena", request,
        game::InputPolicy::BlockInput, true);
}

} // namespace single_arena::api::protocol
