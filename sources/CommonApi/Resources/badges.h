// The resource rules the resources logic answers with and the layers below
// it read too: which resources of a stock are badges, and the summon volume
// of a unit or commander tier. Any thread; the answers are the caller's.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

namespace resources_logic::api {

// The badge kinds held with a nonzero amount, in the stock's order; the
// login-days badge only from seven days on.
gameAPI::Resources getOwnedBadges(const gameAPI::Resources& resources);
// 226 "rare_summon_volume" for tier 1, 23 "epic_summon_volume" for 3, 202
// "epic_plus_summon_volume" .. 207 "ascended_summon_volume" for 4..9; Num
// after a report for any other tier.
gameAPI::resource::Type getSummonVolumeResource(gameAPI::Unit::Tier tier);
// 208 "epic_commander_summon_volume" .. 214 for the tiers 3..9; Num after
// a report for any other tier.
gameAPI::resource::Type getCommanderSummonVolumeResource(gameAPI::Commander::Tier tier);

} // namespace resources_logic::api
