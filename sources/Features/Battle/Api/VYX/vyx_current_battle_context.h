// The least of the VYX current battle context that the page context and the
// war base call: choosing the campaign mission whose state a VYX battle
// keeps, before the VYX battle page opens, and the base's two waits from the
// "experiments" config. Main thread only; nothing returned is owned by the caller.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <vector>

namespace battle::api::vyx_current_battle_context {

// `campaignType` is Campaign (1, the main campaign and the tutorial) or
// CampaignFaction (32) with the faction campaign's current faction.
void init(gameAPI::Feature::Type campaignType, unsigned faction);

// Seconds of "vyx.warbase_build_time" and "vyx.resource_collect_cooldown" in
// the "experiments" config (27), "24h" when absent.
uint32_t getWarbaseBuildTime();
uint32_t getResourceCollectCooldown();

// The length of the battlefield road: 200 while no campaign position enables
// the defence buildings, which this least context knows none of.
int getRoadLength();

namespace testing {
struct Init {
    gameAPI::Feature::Type campaignType;
    unsigned faction;
};
// Every init since the last reset, oldest first.
const std::vector<Init>& inits();
void reset();
} // namespace testing

} // namespace battle::api::vyx_current_battle_context
