// The single arena's season and league: whether a season runs and when it
// starts and ends, the player's league (raised here as soon as league points
// and the headquarters level allow, reset by every server copy), the season
// reward and the league table of "modes_arena_single". Main thread only; the
// feature owns the one instance and the "Season" timer it runs on.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>

namespace proto_vantor {
class SingleArena;
enum SingleArenaType : int;
} // namespace proto_vantor

namespace single_arena::api {

class SingleArenaLeague : public event::SmartListener {
public:
    // The owner's timer under the tag "Season": `start` arms it to fire once
    // when the server time reaches the timestamp given (replacing one armed
    // before), `stop` removes it.
    struct SeasonTimer {
        std::function<void(int64_t timestamp, std::function<void()> fire)> start;
        std::function<void()> stop;
    };
    // Seasons that end within this many seconds get their end timer.
    static constexpr uint32_t kSeasonEndWindow = 10800;

    explicit SingleArenaLeague(SeasonTimer timer);

    // Takes the server copy; false and nothing changed for null.
    // `onSeasonFinished` runs once for each season end that this process
    // sees, however many loads find it passed.
    bool load(const proto_vantor::SingleArena* message, std::function<void()> onSeasonFinished);

    bool canClaimSeasonReward() const;
    // Collects the season reward and records its claim; false after a report
    // when there is none to claim.
    bool claimSeasonReward();
    // 0 once the season end has passed.
    uint32_t getSecondsUntilSeasonEnd() const;

    bool isActive() const { return mIsActive; }
    int64_t getSeasonStart() const { return mSeasonStart; }
    int64_t getSeasonEnd() const { return mSeasonEnd; }
    uint32_t getSeasonRewardYear() const { return mSeasonRewardYear; }
    uint32_t getSeasonRewardMonth() const { return mSeasonRewardMonth; }
    const gameAPI::Reward& getSeasonReward() const { return mSeasonReward; }
    bool isActivationReward() const { return mIsActivationReward; }

    // 0 is no league.
    static uint32_t getLeague();
    // The entries of "leagues" less one; 0 after a report for fewer than two.
    static uint32_t getMaxLeague();
    static uint32_t getLeaguePoints(uint32_t league);
    static uint32_t getRequiredHQLevel(uint32_t league);
    static float getLeaguePowerBonus(uint32_t league);
    static gameAPI::Reward getSeasonRewards(uint32_t league);
    // Resources other than arena points times the arena type's multiplier.
    static gameAPI::Reward getArenaRewardsByPlace(uint32_t league, uint32_t place,
                                                  proto_vantor::SingleArenaType arenaType);

    struct testing {
        // Lets the next load that finds a season over report it again.
        static void forgetFinishedSeasons();
    };

private:
    void _finishSeason();
    void _updateLeague();

    bool mIsActive = false;
    int64_t mSeasonStart = 0;
    int64_t mSeasonEnd = 0;
    uint32_t mSeasonRewardYear = 0;
    uint32_t mSeasonRewardMonth = 0;
    gameAPI::Reward mSeasonReward;
    bool mIsActivationReward = false;
    std::function<void()> mOnSeasonFinished;
    SeasonTimer mTimer;
};

} // namespace single_arena::api
