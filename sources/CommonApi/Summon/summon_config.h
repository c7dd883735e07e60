// Where a summon kind's remote values live: its summon config and its name in
// the "special_offers" config, by the kind's feature type. Main thread; the
// answered elements stay the config module's.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Feature/Feature.h"

namespace gameAPI::summon_config {

constexpr unsigned kSpecialOffersConfig = 53;

// The kind's summon config; invalid for a type without one or before the
// configs are loaded.
plist::Elem getSummonConfig(Feature::Type type);
// "units", "commanders" ...; empty for a type without a summon config.
const char* getKindName(Feature::Type type);
// Invalid before the configs are loaded.
plist::Elem getConfig(unsigned index);
// Whether the campaign reached a set's "unlock_condition": its
// "campaign_stage" (from 1) and "campaign_mission"; never for stage 0 or
// without a campaign.
bool isSetUnlocked(const plist::Elem& condition);

} // namespace gameAPI::summon_config
