// The least of the rewards logic: it takes the rewards the game collects
// (keeping each one it accepts) and adds the activity event's points to the
// rewards of rewarded activities, from a table of points per activity.
// Installing it hooks it into every reward. Main thread only; the installer
// keeps the object.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rewards_logic::api {

class RewardsLogic {
public:
    // The installed logic; null without one.
    static RewardsLogic* get();
    // Collected rewards go to `logic`'s applyReward and activity rewards to
    // its addActivityPoints; null uninstalls both.
    static void install(RewardsLogic* logic);

    // False, after a report, for a collected reward. Resource items still
    // waiting for their amount are reported and skipped; resources of a
    // skipped kind are dropped.
    bool applyReward(const gameAPI::Reward& reward);
    // Adds the kind's points as activity-event points, merged; false for no
    // points, and after a report for a kind that is no activity.
    bool addActivityPoints(gameAPI::Reward& reward, gameAPI::RewardedActivityType kind);
    void setActivityPoints(gameAPI::RewardedActivityType kind, uint64_t points);

    // Kinds dropped when applied, because the feature that owns them is not
    // running; reward displays leave them out unless asked to show
    // everything. None at first.
    bool isResourceSkipped(gameAPI::resource::Type kind) const;
    void setResourceSkipped(gameAPI::resource::Type kind, bool skipped);

    // The rewards applied, as they were handed over.
    const std::vector<gameAPI::Reward>& getApplied() const { return mApplied; }

private:
    std::vector<gameAPI::Reward> mApplied;
    std::array<uint64_t, static_cast<size_t>(gameAPI::RewardedActivityType::Num)> mPoints{};
    std::array<bool, static_cast<size_t>(gameAPI::resource::Type::Num)> mSkipped{};
};

} // namespace rewards_logic::api
