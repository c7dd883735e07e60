#include "sources/Features/Arenas/RatingArena/Api/RatingArenaBattleLogic.h"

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

RatingArenaBattleLogic* RatingArenaBattleLogic::testing::create() {
    rating_arena_battle_logic::gLogic = std::make_unique<RatingArenaBattleLogic>();
    return get();
}

void RatingArenaBattleLogic::testing::remove() {
    rating_arena_battle_logic::gLogic.reset();
}

} // namespace rating_arena::api
