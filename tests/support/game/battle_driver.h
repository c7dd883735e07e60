// Plays a feature's side of one battle without a battlefield: the setup, the
// formation chosen as the battle starts, the debriefing and the finish, once
// each and in the battle's order. Main thread of the test only; the result
// is the caller's copy.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"

namespace game_test {

struct PlayedBattle {
    battle::api::AttackContext context;
    gameAPI::AttackingFeature::DebriefingContext debriefing;
};

inline battle::api::FinishInfo finishOf(gameAPI::BattleResult result) {
    battle::api::FinishInfo finish;
    finish.result = result;
    return finish;
}

inline PlayedBattle playBattle(gameAPI::AttackingFeature& feature, const battle::api::FinishInfo& finish,
                               const gameAPI::Formation::Pairs& units = {},
                               const gameAPI::Formation::Pairs& commanders = {}) {
    PlayedBattle played;
    feature.fillBattleContext(played.context);
    feature.saveFormation(units, commanders);
    feature.getBattleReward(finish.result, played.debriefing);
    feature.onBattleFinished(finish);
    return played;
}

} // namespace game_test
