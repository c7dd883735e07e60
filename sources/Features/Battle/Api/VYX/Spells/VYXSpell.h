// One spell of the VYX lane battle: the points it earns from enemy kills by
// type and faction, its battle ability, and the units a cast at a point of
// the field reaches. The battlefield's thread; the spells object holds it
// and it owns its ability.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"

#include <array>
#include <memory>

namespace battle::api {

class VYXBattlefield;

class VYXSpell {
public:
    // Rocket strike, heal, morale, barricade, propaganda, pierce armour.
    static constexpr int kCount = 6;
    static constexpr std::array<gameAPI::AbilityType, kCount> kAbilityTypes = {
        gameAPI::AbilityType::VyxAbilityRocketStrike, gameAPI::AbilityType::VyxAbilityHeal,
        gameAPI::AbilityType::VyxAbilityMorale,       gameAPI::AbilityType::VyxAbilityBarricade,
        gameAPI::AbilityType::VyxAbilityPropaganda,   gameAPI::AbilityType::VyxAbilityPierceArmor};
    static constexpr int kBarricade = 3;
    static constexpr int kPropaganda = 4;

    // A type outside 0..5 is reported and leaves the spell empty (type 6,
    // no ability); otherwise its ability at level 1 is made with
    // `abilityCarrier` as its owner and the battlefield is told of it.
    VYXSpell(VYXBattlefield* battlefield, int type, BattleUnit* abilityCarrier);

    // Heal, morale and barricade act on the player's own side.
    static bool isSupportType(unsigned index) { return index >= 1 && index <= 3; }
    // How many spells have become ready in this process; stamps come from it.
    static int getReadinessCounter();

    bool isReady() const { return mRequiredPoints <= mPoints; }
    float getRequiredPoints() const { return mRequiredPoints; }
    float getPoints() const { return mPoints; }
    // 0 until the spell becomes ready after its last clearing.
    int getReadyStamp() const { return mReadyStamp; }
    int getType() const { return mType; }
    Ability* getAbility() const { return mAbility.get(); }

    void clear();
    // The points a kill of an enemy of `kind` earns; factions without a
    // factor (none, random) earn nothing.
    void onKill(gameAPI::Unit::Name kind);
    // False when not ready, without an ability, or without a target.
    bool cast(EventPoint point);
    // The living units of the spell's side within the radius of `point`
    // (headquarters left out), in unit order, at most 16; propaganda takes
    // only the nearest, the earlier on a tie.
    Ability::Targets findTargets(EventPoint point) const;

private:
    VYXBattlefield* mBattlefield;
    std::unique_ptr<Ability> mAbility;
    int mType = kCount;
    float mRequiredPoints = 1.0f;
    float mPoints = 0;
    std::array<float, 3> mKillPoints{};
    std::array<float, 4> mKillFactors{};
    int mReadyStamp = 0;
};

} // namespace battle::api
