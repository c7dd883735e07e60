// The least of the rating arena that the UI library's token timer, the
// game-mode chooser and the units' rising read: the maximum of attack tokens,
// the seconds until the next one and until the daily refill, and the defence
// formation with hooks told of its changes. Main thread only; the logic is
// the module's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
    // Seconds until the next daily refill of attack tokens; 0 once it passed.
    uint32_t getSecondsToTokens() const { return mSecondsToTokens; }
    void setSecondsToTokens(uint32_t seconds) { mSecondsToTokens = seconds; }

    // (position, unit uid) entries.
    using Formation = std::vector<std::pair<uint32_t, uint32_t>>;
    const Formation& getDefenceFormation() const { return mDefenceFormation; }
    // Keeps the formation, then runs the defence hooks.
    void setDefenceFormation(Formation formation);
    // False only for the last unit of the defence formation the player still owns.
    bool canRemoveUnit(uint32_t uid) const;
    // The same rule, as the units' info popups ask whether a unit may go.
    bool canUseUnit(uint32_t uid) const { return canRemoveUnit(uid); }

    // Run after every change of the defence formation, whether a logic exists
    // or not: the auto-rise plans that spare its last unit are rebuilt there.
    // The handle removes the hook.
    using DefenceChangedHook = std::function<void()>;
    static int addDefenceChangedHook(DefenceChangedHook hook);
    static void removeDefenceChangedHook(int handle);

    struct testing {
        static RatingArenaBattleLogic* create();
        static void remove();
    };

private:
    uint32_t mTimeToNextToken = 0;
    uint32_t mSecondsToTokens = 0;
    Formation mDefenceFormation;
};

} // namespace rating_arena::api
