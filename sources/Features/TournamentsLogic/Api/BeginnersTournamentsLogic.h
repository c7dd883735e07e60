// The beginners tournaments as the mode map asks them. Least neighbour: the
// game holds no beginners tournament, so get() answers null. Main thread only.
#pragma once

#include <cstdint>

namespace tournaments_logic::api {

class BeginnersTournamentsLogic {
public:
    // The player's standing in the running tournament.
    struct PlayerRecord {
        uint32_t place = 0;
    };

    static BeginnersTournamentsLogic* get() { return nullptr; }
    // A tournament is on for the player; `full` also asks its timing and
    // unclaimed rewards.
    bool isActive(bool /*full*/) const { return false; }
    const PlayerRecord& getPlayer() const { return mPlayer; }

private:
    PlayerRecord mPlayer;
};

} // namespace tournaments_logic::api
