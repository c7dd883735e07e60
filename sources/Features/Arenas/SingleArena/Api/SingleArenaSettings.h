// The single arena's numbers from its remote config "modes_arena_single",
// read afresh on every call so that a config update holds at the next one,
// with the arena types and the ticket price. Any thread that may read the
// configs; everything returned is a plain value.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>

namespace proto_vantor {
enum SingleArenaType : int;
} // namespace proto_vantor

namespace single_arena::api {

// The protocol's SingleArenaType uses the same numbers below 3.
enum class ArenaType : uint32_t { Undefined = 0, Common = 1, Gold = 2, None = 3 };

class SingleArenaSettings {
public:
    static constexpr unsigned kConfig = 31;

    // None after a report for 3 or more.
    static ArenaType toArenaType(int value);
    // SINGLE_ARENA_TYPE_UNDEFINED after a report for None or more.
    static proto_vantor::SingleArenaType toProtoArenaType(ArenaType type);
    // One common ticket for the common arena, one gold ticket for any other.
    static gameAPI::Resources getTicketPrice(ArenaType type);

    // `round` is the 0-based index into "battles"; a round past its end
    // reads the defaults.
    static int getMinPoints(uint32_t round, bool above);
    static int getMaxPoints(uint32_t round, bool above);
    static float getDecPoints(uint32_t round);
    static int getMinBonusPoints(uint32_t round);
    static int getMaxBonusPoints(uint32_t round);
    static float getDecBonusPoints(uint32_t round);
    static int getTimeForSelectEnemy(uint32_t round);
    static int getBotSelectTopPlayerPercent(uint32_t round);
    static int getBotWinPercent(uint32_t round);
    static int getBotMinBattleTime(uint32_t round);
    static int getBotMaxBattleTime(uint32_t round);
    static int getBotMinSelectTime();
    static int getBotMaxSelectTime();
    // The enemies and the player.
    static int getParticipantsCount();
    static int getEnemiesRemovedByRound();
    static int getEnemiesPremiumMin();
    static int getEnemiesPremiumMax();
    static bool isBattleSimulationEnabled();
    static int getBattleRewardsLimit();
    static int getRewardsMultiplier(ArenaType type);
    // The last league's points; 0 without "leagues".
    static int getMaxLeaguePoints();

    // "search_opponent": the bounds of the opponent search's drawn time in
    // seconds and of its counter's start, as configured (a maximum below its
    // minimum counts as the minimum where they are drawn).
    struct SearchOpponent {
        int minTime = 1;
        int maxTime = 0;
        int minStartPlayer = 0;
        int maxStartPlayer = 0;
    };
    static SearchOpponent getSearchOpponent();
};

} // namespace single_arena::api
