#include "sources/Features/CampaignSecond/Api/campaign_second_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace gameAPI::protocol {
namespace {

proto_vantor::SecondCampaignActions* secondCampaignActions() {
    return createOwnerUserAction()->mutable_second_campaign_actions();
}

} // namespace

void secondCampaignUnlock() {
    createOwnerUserAction()->mutable_uncategorized_actions()->mutable_unlock_feature()->set_feature(
        proto_vantor::SECOND_CAMPAIGN);
}

void secondCampaignAttackStart(const std::vector<Formation::Pair>& units,
                               const std::vector<Formation::Pair>& commanders) {
    proto_vantor::AttackStart* start = secondCampaignActions()->mutable_second_campaign_attack_start();
    start->mutable_second_campaign_info()->set_is_initialized(true);
    fillFormation(units, commanders, start->mutable_formation());
}

void secondCampaignAttackFinish(BattleResult result, const UnitStates& playerStates,
                                const UnitStates& enemyStates) {
    proto_vantor::AttackFinish* finish = secondCampaignActions()->mutable_second_campaign_attack_finish();
    finish->set_result(battleResultToProto(result));
    fillUnitStates(playerStates, finish->mutable_player_unit_states());
    fillUnitStates(enemyStates, finish->mutable_enemy_unit_states());
}

} // namespace gameAPI::protocol
