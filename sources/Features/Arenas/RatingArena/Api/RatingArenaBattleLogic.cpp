#include "sources/Features/Arenas/RatingArena/Api/RatingArenaBattleLogic.h"

#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <memory>

namespace rating_arena::api {
namespace rating_arena_battle_logic {
std::unique_ptr<RatingArenaBattleLogic> gLogic;
uint32_t gMaxAttackTokens = 0;
} // namespace rating_arena_battle_logic

uint32_t RatingArenaSettings::getMaxAttackTokens() {
    return rating_arena_battle_logic::gMaxAttackTokens;
}

void RatingArenaSettings::setMaxAttackTokens(uint32_t tokens) {
    rating_arena_battle_logic::gMaxAttackTokens = tokens;
}

RatingArenaBattleLogic* RatingArenaBattleLogic::get() {
    return rating_arena_battle_logic::gLogic.get();
}

bool RatingArenaBattleLogic::canRemoveUnit(uint32_t uid) const {
    const auto owned = [](const auto& entry) {
        return PlayerProfile::getInstance() && PlayerProfile::getUnit(entry.second, false) != nullptr;
    };
    const bool inFormation = std::any_of(mDefenceFormation.begin(), mDefenceFormation.end(),
                                         [uid](const auto& entry) { return entry.second == uid; });
    return !inFormation || std::count_if(mDefenceFormation.begin(), mDefenceFormation.end(), owned) > 1;
}

RatingArenaBattleLogic* RatingArenaBattleLogic::testing::create() {
    rating_arena_battle_logic::gLogic = std::make_unique<RatingArenaBattleLogic>();
    return get();
}

void RatingArenaBattleLogic::testing::remove() {
    rating_arena_battle_logic::gLogic.reset();
}

} // namespace rating_arena::api
