#include "sources/Features/PeriodicEvent/Api/periodic_event_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

namespace periodic_event::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::EventActions* eventActions() {
    return game::createOwnerUserAction()->mutable_event_actions();
}

void fillPosition(proto_vantor::event::Position* message, const CellPosition& position) {
    message->set_x(position.x);
    message->set_y(position.y);
}

} // namespace

void action_unlockEvent() {
    game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_unlock_feature()->set_feature(
        proto_vantor::EVENT);
}

void action_claimGain(uint32_t gainIndex) {
    eventActions()->mutable_event_claim_gain()->set_index(gainIndex);
}

void action_claimLevelReward() {
    eventActions()->mutable_event_claim_level_reward()->set_complete(true);
}

void action_goToNextLevel() {
    eventActions()->mutable_event_go_to_next_level()->set_complete(true);
}

void action_addReinforcement(const CellPosition& position, uint32_t unitId) {
    proto_vantor::EventAddReinforcement* reinforcement = eventActions()->mutable_event_add_reinforcement();
    fillPosition(reinforcement->mutable_position(), position);
    reinforcement->set_unit_id(unitId);
}

void action_treatment(const CellPosition& position,
                      const std::vector<std::pair<uint32_t, uint32_t>>& points) {
    proto_vantor::EventTreatment* treatment = eventActions()->mutable_event_treatment();
    fillPosition(treatment->mutable_position(), position);
    auto* byUnit = treatment->mutable_points_by_unit_id();
    for (const auto& [unitId, unitPoints] : points)
        byUnit->insert({unitId, unitPoints});
}

void action_totalRecovery() {
    eventActions()->mutable_event_total_recovery()->set_complete(true);
}

void action_stopMission() {
    eventActions()->mutable_event_stop_mission();
}

void action_attackStart(const CellPosition& cell, const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders) {
    proto_vantor::AttackStart* start = eventActions()->mutable_event_attack_start();
    proto_vantor::EventAttackStartInfo* info = start->mutable_event_info();
    info->set_x(cell.x);
    info->set_y(cell.y);
    gameAPI::fillFormation(units, commanders, start->mutable_formation());
}

void action_attackFinish(gameAPI::BattleResult result, const gameAPI::UnitStates& ownStates,
                         const gameAPI::CommanderStates& ownCommanderStates,
                         const gameAPI::UnitStates& enemyStates) {
    proto_vantor::AttackFinish* finish = eventActions()->mutable_event_attack_finish();
    finish->set_result(gameAPI::battleResultToProto(result));
    gameAPI::fillUnitStates(ownStates, finish->mutable_player_unit_states());
    gameAPI::fillCommanderStates(ownCommanderStates, finish->mutable_player_commander_states());
    gameAPI::fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
}

uint32_t request_startMission(uint32_t mission, bool useMultiplier, StartCallback callback) {
    proto_vantor::event::EventStartMissionRequest request;
    request.set_mission(mission);
    request.set_use_multiplier(useMultiplier);
    return game::_request<proto_vantor::event::Event>(std::move(callback),
                                                      "/proto_gs_api/event/event_start_mission", request,
                                                      game::InputPolicy::BlockInputLateIndicator, true);
}

} // namespace periodic_event::api::protocol
