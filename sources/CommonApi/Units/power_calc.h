// Power, the one figure by which units, equipment, medals and commanders are
// ranked: attribute values weighted by per-class coefficients from the
// units_stats config, each result cached under the text of its inputs. Main
// thread only; the caches are not locked.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstddef>
#include <cstdint>

namespace config {
struct ConfigMask;
}

namespace gameAPI {
class ParameterResearches;
}

namespace gameAPI::power_calc {

// Loads the coefficients and follows the configs they and the cached powers
// come from.
void init();
void shutdown();
bool isInitialized();
// Reloads when a config that powers depend on is in `changed` (null: all).
void onConfigsUpdated(const config::ConfigMask* changed);
// Empties the caches and reloads the coefficients.
void loadCoefs();
// Empties the caches; the unit system calls it when it rereads its configs.
void clearCaches();

// A kind's power with the researches of its type and faction, the league
// bonus L (percent) and the params multiplier m. Units with tutorial stats
// (a suffix) or a multiplier are never cached.
uint32_t getUnitPower(Unit::Name name, Unit::Tier tier, uint32_t level, const ParameterResearches& researches,
                      const String& statsSuffix, float leagueBonus, float paramsMultiplier);
uint32_t getEquipPower(const Equip::Info& info, float leagueBonus);
uint32_t getMedalPower(const Medal::Info& info, float leagueBonus);
// The ceiling of the kind's "power" stat (1 when absent) times the level and
// tier coefficients of the commander model, in single precision.
uint32_t getCommanderPower(Commander::Name name, Commander::Tier tier, uint32_t level);

// Entries of the unit cache.
size_t getUnitCacheSize();

} // namespace gameAPI::power_calc
