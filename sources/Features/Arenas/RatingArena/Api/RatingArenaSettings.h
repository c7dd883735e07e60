// The rating arena's settings of the remote config "modes_arena_rating" that
// no logic owns: the attack price, the token limit, the enemy refresh's
// price and cooldown, and the league points a won battle earns. Main thread
// only; every getter reads the config afresh and returns values.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <cstdint>

namespace rating_arena::api {

class RatingArenaSettings {
public:
    // The remote config "modes_arena_rating".
    static constexpr int kConfig = 32;

    // The config's root; invalid without the config.
    static plist::Elem getConfig();

    // One attack token.
    static gameAPI::Resources getAttackPrice();
    // The count up to which the token timer adds tokens.
    static uint32_t getAttackTokenIncrementLimit();
    // Gold.
    static gameAPI::Resources getEnemyPoolRefreshPrice();
    // Whole seconds; 0 without a value.
    static uint32_t getEnemyPoolFreeRefreshCooldown();
    // 0 for a boss; otherwise the difficulty's base scaled by the league's
    // coefficient and rounded, at least 1.
    static uint32_t getPointsAfterBattle(PlayerDifficulty difficulty, uint32_t league);
};

} // namespace rating_arena::api
