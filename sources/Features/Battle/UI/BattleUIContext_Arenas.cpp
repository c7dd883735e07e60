#include "sources/Features/Battle/UI/BattleUIContext_Arenas.h"

namespace battle::ui {

void BattleUIContext_SingleArena::showDebriefing(
    const battle::api::FinishInfo& info, const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        _showVictory("SingleArenaBattleVictoryPopup", debriefing);
    else
        _showDefeat("SingleArenaBattleDefeatPopup");
}

void BattleUIContext_RatingArena::showDebriefing(
    const battle::api::FinishInfo& info, const gameAPI::AttackingFeature::DebriefingContext& debriefing) {
    if (_isVictory(info))
        _showVictory("RatingArenaBattleVictoryPopup", debriefing);
    else
        _showDefeat("RatingArenaBattleDefeatPopup");
}

} // namespace battle::ui
