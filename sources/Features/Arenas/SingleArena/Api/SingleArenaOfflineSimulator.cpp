#include "sources/Features/Arenas/SingleArena/Api/SingleArenaOfflineSimulator.h"

#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"

#include <utility>

namespace single_arena::api {
namespace {

struct Held {
    bool holding = false;
    std::function<void()> completion;
};

Held& held() {
    static Held state;
    return state;
}

} // namespace

void SingleArenaOfflineSimulator::clear() {
    mCalls.push_back("clear");
}

void SingleArenaOfflineSimulator::loadPlayersState(Players& players) {
    mCalls.push_back("loadPlayersState " + std::to_string(players.size()));
}

void SingleArenaOfflineSimulator::onStartRound(int64_t arenaStart, int64_t roundStart, uint32_t round,
                                               int32_t enemyIndex, uint32_t country,
                                               const std::vector<SingleArenaPlayer*>& active,
                                               bool withResults) {
    mCalls.push_back("onStartRound " + std::to_string(arenaStart) + " " + std::to_string(roundStart) + " " +
                     std::to_string(round) + " " + std::to_string(enemyIndex) + " " +
                     std::to_string(country) + " " + std::to_string(active.size()) +
                     (withResults ? " results" : " empty"));
}

void SingleArenaOfflineSimulator::savePointsForRound(uint32_t points) {
    mCalls.push_back("savePointsForRound " + std::to_string(points));
}

void SingleArenaOfflineSimulator::saveBattledEnemies(
    const std::vector<std::pair<std::string, bool>>& battled) {
    std::string call = "saveBattledEnemies";
    for (const auto& [id, won] : battled)
        call += " " + id + (won ? ":won" : ":lost");
    mCalls.push_back(call);
}

void SingleArenaOfflineSimulator::saveMarkedPlayers(const Players& players) {
    std::string call = "saveMarkedPlayers";
    for (const auto& player : players)
        if (player->getMark() != 0)
            call += std::string(" ") + player->getId() + ":" + std::to_string(player->getMark());
    mCalls.push_back(call);
}

void SingleArenaOfflineSimulator::apply(SingleArenaTournament&, const std::function<void()>& completion) {
    mCalls.push_back("apply");
    if (held().holding)
        held().completion = completion;
    else
        completion();
}

void SingleArenaOfflineSimulator::testing::hold(bool holding) {
    held().holding = holding;
    held().completion = nullptr;
}

bool SingleArenaOfflineSimulator::testing::release() {
    const std::function<void()> completion = std::exchange(held().completion, nullptr);
    if (!completion)
        return false;
    completion();
    return true;
}

} // namespace single_arena::api
