#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace campaign_faction::api::protocol {
namespace {

using gameAPI::Unit;

proto_vantor::FactionCampaignActions* factionCampaignActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_faction_campaign_actions();
}

} // namespace

void action_unlockFeature() {
    gameAPI::protocol::createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_unlock_feature()
        ->set_feature(proto_vantor::FACTION_CAMPAIGN);
}

void action_attackStart(const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders, uint32_t mission,
                        Unit::Faction faction) {
    proto_vantor::AttackStart* start = factionCampaignActions()->mutable_faction_campaign_attack_start();
    proto_vantor::FactionCampaignAttackStartInfo* info = start->mutable_faction_campaign_info();
    info->set_mission(mission);
    info->set_faction(Unit::factionToProto(faction));
    gameAPI::fillFormation(units, commanders, start->mutable_formation());
}

void action_attackFinish(bool lost, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates, Unit::Faction faction) {
    proto_vantor::AttackFinish* finish = factionCampaignActions()->mutable_faction_campaign_attack_finish();
    finish->mutable_faction_campaign_info()->set_faction(Unit::factionToProto(faction));
    finish->set_result(
        gameAPI::battleResultToProto(lost ? gameAPI::BattleResult::Lose : gameAPI::BattleResult::Win));
    gameAPI::fillUnitStates(playerStates, finish->mutable_player_unit_states());
    gameAPI::fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
}

void action_rentReinforcements(const std::string& videoId, Unit::Faction faction) {
    proto_vantor::FactionCampaignRentReinforcements* rent =
        factionCampaignActions()->mutable_faction_campaign_rent_reinforcements();
    rent->set_video_id(videoId);
    rent->set_faction(Unit::factionToProto(faction));
}

void action_buyFuelCan(uint32_t amount) {
    factionCampaignActions()->mutable_buy_fuel_can()->set_amount(amount);
}

void action_collectMilitaryOperationReward(CampaignFactionMilitaryOperations::Type operation,
                                           Unit::Faction faction) {
    proto_vantor::FactionCampaignCollectMilitaryOperationReward* collect =
        factionCampaignActions()->mutable_faction_campaign_collect_military_operation_reward();
    collect->set_operation(CampaignFactionMilitaryOperations::toProtoType(operation));
    collect->set_faction(Unit::factionToProto(faction));
}

} // namespace campaign_faction::api::protocol
