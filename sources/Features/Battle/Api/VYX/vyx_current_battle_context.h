// The least of the VYX current battle context that the page context calls:
// choosing the campaign mission whose state a VYX battle keeps, before the VYX
// battle page opens. Main thread only; nothing returned is owned by the caller.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <vector>

namespace battle::api::vyx_current_battle_context {

// `campaignType` is Campaign (1, the main campaign and the tutorial) or
// CampaignFaction (32) with the faction campaign's current faction.
void init(gameAPI::Feature::Type campaignType, unsigned faction);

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
