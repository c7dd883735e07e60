// The least of the single arena's persistence and catch-up that the
// tournament calls: each call is kept in order as a line of text, and the
// catch-up completes at once unless a test holds it. Main thread only; the
// tournament owns it.
#pragma once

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

    void clear();
    void loadPlayersState(Players& players);
    void onStartRound(int64_t arenaStart, int64_t roundStart, uint32_t round, int32_t enemyIndex,
                      uint32_t country, const std::vector<SingleArenaPlayer*>& active, bool withResults);
    void savePointsForRound(uint32_t points);
    // (id, won) of each participant the player battled, in participant order.
    void saveBattledEnemies(const std::vector<std::pair<std::string, bool>>& battled);
    void saveMarkedPlayers(const Players& players);
    void apply(SingleArenaTournament& tournament, const std::function<void()>& completion);

    const std::vector<std::string>& getCalls() const { return mCalls; }

    struct testing {
        // While held, a catch-up waits for release.
        static void hold(bool held);
        // Completes the catch-up held last; false when none waits.
        static bool release();
    };

private:
    std::vector<std::string> mCalls;
};

} // namespace single_arena::api
