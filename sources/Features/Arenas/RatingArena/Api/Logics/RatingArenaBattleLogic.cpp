#include "sources/Features/Arenas/RatingArena/Api/RatingArenaBattleLogic.h"

#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace rating_arena::api {
namespace rating_arena_battle_logic {
std::unique_ptr<RatingArenaBattleLogic> gLogic;
uint32_t gMaxAttackTokens = 0;
int gLastHookHandle = 0;
std::vector<std::pair<int, RatingArenaBattleLogic::DefenceChangedHook>> gDefenceHooks;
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

void RatingArenaBattleLogic::setDefenceFormation(Formation formation) {
    mDefenceFormation = std::move(formation);
    // A hook may add or remove hooks; run the ones present now.
    const auto hooks = rating_arena_battle_logic::gDefenceHooks;
    for (const auto& hook : hooks)
        hook.second();
}

int RatingArenaBattleLogic::addDefenceChangedHook(DefenceChangedHook hook) {
    using namespace rating_arena_battle_logic;
    gDefenceHooks.emplace_back(++gLastHookHandle, std::move(hook));
    return gLastHookHandle;
}

void RatingArenaBattleLogic::removeDefenceChangedHook(int handle) {
    std::erase_if(rating_arena_battle_logic::gDefenceHooks,
                  [handle](const auto& hook) { return hook.first == handle; });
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
