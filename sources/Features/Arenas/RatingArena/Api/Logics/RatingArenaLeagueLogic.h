// The rating arena's league: the player's rating instance, the season end,
// the league points (a resource) and the one-time welcome reward, with the
// per-league settings of "modes_arena_rating": season rewards by place,
// minimum battle power and the points coefficient. Main thread only; the
// rating arena owns the logic.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>

namespace proto_vantor::rating_arena {
class RatingArena;
}

namespace rating_arena::api {

class RatingArenaLeagueLogic : public event::SmartListener {
public:
    // The arena's logic; null without the arena.
    static RatingArenaLeagueLogic* get();

    // Always true.
    bool load(const proto_vantor::rating_arena::RatingArena& message);
    void clear() {}

    uint32_t getSecondsUntilSeasonEnd() const;
    int64_t getSeasonEnd() const { return mSeasonEnd; }
    void clearSeasonEnd() { mSeasonEnd = 0; }
    static uint32_t getLeaguePoints();
    uint32_t getLeague() const { return mLeague; }

    // "welcome_rewards"; with points, the welcome league points added.
    gameAPI::Reward getWelcomeReward(bool withPoints) const;
    // Also true when there is no welcome reward to collect.
    bool isWelcomeRewardCollected() const;
    // Once: collects the reward, adds its points to the own rating entry and
    // sends the action at once.
    void collectWelcomeReward();
    void setWelcomeLeaguePoints(uint32_t points) { mWelcomeLeaguePoints = points; }
    uint32_t getWelcomeLeaguePoints() const { return mWelcomeLeaguePoints; }

    // More than one league, else a report and 0.
    static uint32_t getLeaguesCount();
    // The league's entry of "rating_instances"; invalid after a report.
    static plist::Elem _getLeagueElem(uint32_t league);
    static uint32_t getSeasonRewardsCount(uint32_t league);
    // The first bracket holding the place; empty when none does.
    static gameAPI::Reward getSeasonReward(uint32_t league, uint32_t place);
    // 1 without the key.
    static uint32_t getBattlePowerMin(uint32_t league);
    // 0..10000; 100 without the key or, after a report, outside that range.
    static uint32_t getPointsCoefficientPercent(uint32_t league);

private:
    bool mIsWelcomeRewardCollected = false;
    uint32_t mLeague = 0;
    int64_t mSeasonEnd = 0;
    uint32_t mWelcomeLeaguePoints = 0;
};

} // namespace rating_arena::api
