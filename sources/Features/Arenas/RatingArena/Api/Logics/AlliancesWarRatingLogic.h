// The alliances' war rating of the rating arena: the list of alliances of
// the player's rating instance, fetched once per load of the arena and
// re-sorted as war points change, and the "alliance_war" config's
// instances, season rewards by place and minimum battle power. Main thread
// only; the rating arena owns the logic, the list shares the player's own
// alliance with the alliances feature.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/PlayerInfo/alliance.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rating_arena::api {

class AlliancesWarRatingLogic {
public:
    // The remote config "alliance_war".
    static constexpr int kConfig = 7;
    // The list keeps at most this many alliances, the first of the answer.
    static constexpr int kMaxListed = 100;

    using Alliances = std::vector<std::shared_ptr<alliances::api::Alliance>>;

    // The rating arena's logic; null without the arena.
    static AlliancesWarRatingLogic* get();

    // Calls back at once, answering 0, while the list is loaded; else the
    // request's id. Without a callback a report and 0.
    uint32_t requestRatings(const std::string& allianceId, std::function<void()> callback);
    // The next request fetches the list again.
    void setNotLoaded() { mIsLoaded = false; }
    bool isLoaded() const { return mIsLoaded; }
    // War points first, then power, both descending.
    void sortRatings();

    Alliances::const_iterator begin() const { return mAlliances.begin(); }
    Alliances::const_iterator end() const { return mAlliances.end(); }
    size_t size() const { return mAlliances.size(); }

    // Invalid while the config is not loaded.
    static plist::Elem getConfig();
    // More than one instance, else a report and 0.
    static int getInstancesCount();
    static int getSeasonRewardsCount(int instance);
    // The first bracket holding the place; empty when none does.
    static gameAPI::Reward getSeasonReward(int instance, uint32_t place);
    // 1 without the key, or after a report without the instance.
    static int getBattlePowerMin(int instance);

private:
    Alliances mAlliances;
    bool mIsLoaded = false;
    // Forgotten with the logic, so a late answer reaches nothing.
    gameAPI::protocol::Handle mRequest;
};

} // namespace rating_arena::api
