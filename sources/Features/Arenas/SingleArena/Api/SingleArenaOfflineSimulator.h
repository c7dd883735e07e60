// The single arena's tournament in the player save, and the catch-up after a
// pause or a restart: each round start, own choice, own battle and mark is
// kept in the feature's saved data, and the next start rebuilds the
// tournament from it and plays through the rounds that ended meanwhile.
// Main thread only; the tournament owns it, and it keeps nothing itself.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace single_arena::api {

class SingleArenaPlayer;
class SingleArenaTournament;

class SingleArenaOfflineSimulator {
public:
    using Players = std::vector<std::unique_ptr<SingleArenaPlayer>>;
    // The current round's snapshot, and the whole arena's lists.
    static constexpr const char* kRoundGroup = "ARENA_MULTIPLAYER";
    static constexpr const char* kArenaGroup = "ARENA_SINGLE";

    // Removes the arena's lists, for a newly started arena.
    void clear();
    // Restores results, premium flags, marks and battled lists; draws the
    // premium enemies once per arena.
    void loadPlayersState(Players& players);
    // The round's snapshot; with results only for participants whose battle
    // end is known. An id holding "." is reported and not kept.
    void onStartRound(int64_t arenaStart, int64_t roundStart, uint32_t round, int64_t points, uint32_t country,
                      const std::vector<SingleArenaPlayer*>& active, bool withResults);
    void savePointsForRound(int64_t points);
    // (id, won) of each participant the player battled, in participant order.
    void saveBattledEnemies(const std::vector<std::pair<std::string, bool>>& battled);
    void saveMarkedPlayers(const Players& players);
    void saveEnemiesBattledEnemies(const std::vector<SingleArenaPlayer*>& players);
    // Restores the tournament and plays out the rounds that ended; the
    // completion runs once, possibly frames later.
    void apply(SingleArenaTournament& tournament, const std::function<void()>& completion);

private:
    void _processRound(SingleArenaTournament& tournament, int64_t uid, uint32_t country,
                       const std::function<void()>& completion);
    void _finish(SingleArenaTournament& tournament, bool success, const std::function<void()>& completion);
    void _drawPremiumPlayers(Players& players);

    gameAPI::FeatureSavedData mData{gameAPI::Feature::Type::SingleArena};
};

} // namespace single_arena::api
