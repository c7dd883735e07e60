// The least of the VYX current battle context that the page context, the
// war base and the unit cards call: choosing the campaign mission whose state
// a VYX battle keeps, before the VYX battle page opens, and the base's two
// waits and the units' squad counts from the "experiments" config. Main thread only; nothing returned is
// owned by the caller.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Units/Unit.h"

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

// The length of the battlefield road: "vyx.defense_buildings.road_length"
// (600 when absent) while the defense buildings are on, else 200.
int getRoadLength();

// The current mission's layout from the main campaign's position and the
// "experiments" config, read on every call: the three-road field from
// "vyx.3_roads_battlefield_by_campaign" on; the defense buildings for a VYX
// player off that field inside "vyx.defense_buildings.enabled_missions"
// (its first mission reached, its last not passed).
bool isThreeRoadsBattlefield();
bool isDefenseBuildingsEnabled();

// How many squads of the kind the unit fields in this mode: the integer at
// "vyx.units_type_icons_amount.<kind's config key>" of the "experiments"
// config, 1 when absent.
int getUnitTypeIconsAmount(gameAPI::Unit::Name name);

namespace testing {
struct Init {
    gameAPI::Feature::Type campaignType;
    unsigned faction;
};
// Every init since the last reset, oldest first.
const std::vector<Init>& inits();
// Scripts the mission layout in place of the campaign's, for view tests;
// the defense buildings stay off on the three-road field.
void setLayout(bool threeRoads, bool defenseBuildings);
// Forgets the inits and the scripted layout.
void reset();
} // namespace testing

} // namespace battle::api::vyx_current_battle_context
