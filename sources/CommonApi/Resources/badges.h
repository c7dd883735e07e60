// The resources logic's lookups: the badges of a resource stock, as listed
// for a player's profile, and the summon volume of a unit or commander tier (any
// thread; the answers are the caller's); and the least of its summon special
// offer that the HUD refreshes (main thread; the module owns the logic).
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

namespace resources_logic::api {

// 226 "rare_summon_volume" for tier 1, 23 "epic_summon_volume" for 3, 202
// "epic_plus_summon_volume" .. 207 "ascended_summon_volume" for 4..9; Num
// after a report for any other tier.
gameAPI::resource::Type getSummonVolumeResource(gameAPI::Unit::Tier tier);

class ResourcesLogic {
public:
    // The badge kinds held with a nonzero amount, in the stock's order; the
    // login-days badge only from seven days on.
    static gameAPI::Resources getBadges(const gameAPI::Resources& resources);
    // 208 "epic_commander_summon_volume" .. 214 for the tiers 3..9; Num after
    // a report for any other tier.
    static gameAPI::resource::Type getCommanderSummonVolume(gameAPI::Commander::Tier tier);

    // The resources logic of the game; null without it.
    static ResourcesLogic* get();
    // Makes the markers of its summon special offer current.
    void refreshSpecialOffer() { ++mRefreshCount; }
    int getRefreshCount() const { return mRefreshCount; }

    struct testing {
        static ResourcesLogic* create();
        static void remove();
    };

private:
    int mRefreshCount = 0;
};

} // namespace resources_logic::api
