#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>

namespace rating_arena::api {

plist::Elem RatingArenaSettings::getConfig() {
    return plist::Elem(config::getNum() > kConfig ? config::get(kConfig) : nullptr);
}

gameAPI::Resources RatingArenaSettings::getAttackPrice() {
    return gameAPI::Resources({{gameAPI::resource::Type::RatingArenaAttackToken, 1}});
}

uint32_t RatingArenaSettings::getAttackTokenIncrementLimit() {
    return static_cast<uint32_t>(std::max(0, getConfig().getElem("attack_token_increment_limit").getInt(0)));
}

gameAPI::Resources RatingArenaSettings::getEnemyPoolRefreshPrice() {
    const int gold = getConfig().getElemByPath("enemy_pool.refresh_price").getInt(0);
    return gameAPI::Resources({{gameAPI::resource::Type::Gold, static_cast<uint64_t>(std::max(0, gold))}});
}

uint32_t RatingArenaSettings::getEnemyPoolFreeRefreshCooldown() {
    return tools::parseTimeIntervalSec(
        getConfig().getElemByPath("enemy_pool.free_refresh_cooldown").getString(""));
}

uint32_t RatingArenaSettings::getPointsAfterBattle(PlayerDifficulty difficulty, uint32_t league) {
    if (difficulty == PlayerDifficulty::Boss)
        return 0;
    const plist::Elem elem =
        getConfig().getElem("points_after_battle").getElem(difficultyToString(difficulty).c_str());
    const int base = VANTOR_CHECK(elem.isValid()) ? elem.getInt(0) : 0;
    const uint32_t percent = RatingArenaLeagueLogic::getPointsCoefficientPercent(league);
    const auto points = static_cast<int64_t>(double(base) * double(percent) / 100.0 + 0.5);
    return static_cast<uint32_t>(std::clamp<int64_t>(points, 1, UINT32_MAX));
}

} // namespace rating_arena::api
