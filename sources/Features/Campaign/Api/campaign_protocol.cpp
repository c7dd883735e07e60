#include "sources/Features/Campaign/Api/campaign_protocol.h"

#include "sources/Context/Protocol/Proto/campaign.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace campaign::api::protocol {
namespace {

proto_vantor::CampaignActions* campaignActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_campaign_actions();
}

} // namespace

void action_attackStart(const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders) {
    proto_vantor::AttackStart* start = campaignActions()->mutable_campaign_attack_start();
    // The mission and stage stay unset: the server knows the campaign's place.
    start->mutable_campaign_info()->set_is_initialized(true);
    gameAPI::fillFormation(units, commanders, start->mutable_formation());
}

void action_attackFinish(bool lost, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates) {
    proto_vantor::AttackFinish* finish = campaignActions()->mutable_campaign_attack_finish();
    finish->set_result(
        gameAPI::battleResultToProto(lost ? gameAPI::BattleResult::Lose : gameAPI::BattleResult::Win));
    gameAPI::fillUnitStates(playerStates, finish->mutable_player_unit_states());
    gameAPI::fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
}

void action_setDifficulty(uint32_t difficulty) {
    campaignActions()->mutable_campaign_set_difficulty()->set_difficulty(difficulty);
}

} // namespace campaign::api::protocol
