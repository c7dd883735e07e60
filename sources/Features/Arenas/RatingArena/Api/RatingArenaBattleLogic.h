// The least of the rating arena that the UI library's token timer reads: the
// maximum of attack tokens and the seconds until the next one. Main thread
// only; the logic is the module's.
#pragma once

#include <cstdint>

namespace rating_arena::api {

class RatingArenaSettings {
public:
    static uint32_t getMaxAttackTokens();
    static void setMaxAttackTokens(uint32_t tokens);
};

class RatingArenaBattleLogic {
public:
    // The arena's battle logic; null before one is made.
    static RatingArenaBattleLogic* get();

    uint32_t getTimeToNextToken() const { return mTimeToNextToken; }
    void setTimeToNextToken(uint32_t seconds) { mTimeToNextToken = seconds; }

    struct testing {
        static RatingArenaBattleLogic* create();
        static void remove();
    };

private:
    uint32_t mTimeToNextToken = 0;
};

} // namespace rating_arena::api
