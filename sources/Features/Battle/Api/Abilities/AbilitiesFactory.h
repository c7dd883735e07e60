// Makes a unit's abilities by type and level. Least form: every type
// answers null unless a hook is installed, which tests do. The battle
// thread; the caller owns what it returns.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"

#include <cstdint>
#include <functional>

namespace battle::api {

class Ability;
class BattleUnit;

namespace AbilitiesFactory {

Ability* create(gameAPI::AbilityType type, uint32_t level, BattleUnit* owner);
// A medal's (or a special level's) ability.
Ability* create(gameAPI::AbilityType type, uint32_t level, const char* specialLevel, const char* medalTier,
                BattleUnit* owner);

namespace testing {
// (type, level, medal tier or null, owner); an empty hook restores null.
using Hook = std::function<Ability*(gameAPI::AbilityType, uint32_t, const char*, BattleUnit*)>;
void setHook(Hook hook);
} // namespace testing

} // namespace AbilitiesFactory
} // namespace battle::api
