#include "sources/Features/Battle/UI/BattleUIContext_CampaignFaction.h"

namespace battle::ui {

void BattleUIContext_CampaignFaction::showDebriefing(
    const battle::api::FinishInfo& info, const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        _showVictory("CampaignFactionBattleVictoryPopup", debriefing);
    else
        _showDefeat("BattleDebriefingDefeatPopup");
}

void BattleUIContext_CampaignFaction_VYX::showDebriefing(
    const battle::api::FinishInfo& info, const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        BattleUIContext_CampaignFaction::showDebriefing(info, debriefing);
    else
        _showVYXDefeat(mPage);
}

} // namespace battle::ui
