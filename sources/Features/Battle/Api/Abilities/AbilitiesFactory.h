// Makes a unit's or a commander's ability by type and level (or special
// level or medal tier): the class its type asks for, set up with its
// configuration and initialised. The battle thread; the caller owns what it
// returns.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/AbilityCommon.h"

#include <cstdint>
#include <functional>

namespace battle::api {

class Ability;
class BattleUnit;

namespace AbilitiesFactory {

// Level 0 reads "base_stats", level n entry n of "levels"; null when the
// type has no such configuration or the ability does not initialise.
Ability* create(gameAPI::AbilityType type, uint32_t level, BattleUnit* owner);
// A special level's ("1_2") or a medal tier's ability; null for a tier that
// is not one or is below the ability's first medal tier.
Ability* create(gameAPI::AbilityType type, uint32_t level, const char* abilitySpecialLevel,
                const char* abilityMedalLevel, BattleUnit* owner);
Ability* createWithConfig(gameAPI::AbilityType type, uint32_t level, plist::Elem abilityConfigLevel,
                          BattleUnit* owner);

namespace testing {
// (type, level, medal tier or null, owner) in place of the factory; an
// empty hook restores it.
using Hook = std::function<Ability*(gameAPI::AbilityType, uint32_t, const char*, BattleUnit*)>;
void setHook(Hook hook);
} // namespace testing

} // namespace AbilitiesFactory
} // namespace battle::api
