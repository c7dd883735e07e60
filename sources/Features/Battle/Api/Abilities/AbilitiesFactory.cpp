#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/Battle/Api/Abilities/MinesDeploymentAbility.h"
#include "sources/Features/Battle/Api/Abilities/UnitAbilities.h"

#include <memory>
#include <utility>

namespace battle::api::AbilitiesFactory {
namespace {

testing::Hook& hook() {
    static testing::Hook installed;
    return installed;
}

bool hasText(const char* text) {
    return text && *text;
}

// The class a type asks for.
Ability* makeOf(gameAPI::AbilityType type, BattleUnit* owner) {
    using T = gameAPI::AbilityType;
    switch (type) {
    case T::CombatExperience:
    case T::BattleRage:
    case T::PreciseShot:
        return new ModifyAttackAbility(owner);
    case T::MedicalHelp:
        return new MedicalHelpAbility(owner);
    case T::LastOrder:
        return new LastOrderAbility(owner);
    case T::Ricochet:
        return new RicochetAbility(owner);
    case T::PureDamage:
        return new PureDamageAbility(owner);
    case T::TankLanding:
        return new TankLandingAbility(owner);
    case T::Finishing:
        return new FinishingAbility(owner);
    case T::Barricade:
        return new BarricadeAbility(owner);
    case T::Assist:
        return new AssistAbility(owner);
    case T::MinesDeployment:
        return new MinesDeploymentAbility(owner);
    default:
        return new SimpleAbility(owner);
    }
}

// A medal's tier must be one and not below the first tier at which the
// ability has a value.
bool isMedalTierUsable(gameAPI::AbilityType type, const char* medalTier) {
    const gameAPI::Medal::Tier tier = gameAPI::Medal::tierFromString(medalTier);
    return tier < gameAPI::Medal::Tier::Num && tier >= gameAPI::Medal::getAbilityStartTier(type);
}

} // namespace

Ability* create(gameAPI::AbilityType type, uint32_t level, BattleUnit* owner) {
    if (hook())
        return hook()(type, level, nullptr, owner);
    return createWithConfig(type, level, gameAPI::AbilityCommon::getLevelElem(type, level), owner);
}

Ability* create(gameAPI::AbilityType type, uint32_t level, const char* abilitySpecialLevel,
                const char* abilityMedalLevel, BattleUnit* owner) {
    if (hook())
        return hook()(type, level, abilityMedalLevel, owner);
    if (!TOLMAR_SOFT_ASSERT((abilitySpecialLevel && *abilitySpecialLevel) ||
                            (abilityMedalLevel && *abilityMedalLevel)))
        return nullptr;
    if (hasText(abilityMedalLevel) && !isMedalTierUsable(type, abilityMedalLevel))
        return nullptr;
    return createWithConfig(
        type, level,
        gameAPI::AbilityCommon::getSpecialLevelElem(type, abilitySpecialLevel, abilityMedalLevel), owner);
}

Ability* createWithConfig(gameAPI::AbilityType type, uint32_t level, plist::Elem abilityConfigLevel,
                          BattleUnit* owner) {
    const plist::Elem config = gameAPI::AbilityCommon::getConfigElem(type);
    const plist::Elem abilityConfig = config.isValid() ? config.getElem("base_stats") : plist::Elem();
    if (!TOLMAR_SOFT_ASSERT_MSG(abilityConfig.isValid(), "type %d", int(type)) ||
        !TOLMAR_SOFT_ASSERT_MSG(abilityConfigLevel.isValid(), "type %d, level %u", int(type), level))
        return nullptr;
    std::unique_ptr<Ability> ability(makeOf(type, owner));
    ability->setup(type, level, abilityConfig, abilityConfigLevel);
    return ability->init() ? ability.release() : nullptr;
}

namespace testing {
void setHook(Hook installed) {
    hook() = std::move(installed);
}
} // namespace testing

} // namespace battle::api::AbilitiesFactory
