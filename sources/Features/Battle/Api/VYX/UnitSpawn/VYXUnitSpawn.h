// The player's unit spawn of the VYX lane battle: what a unit costs in
// energy, which formation units may be sent, how many infantry one tap sends,
// and where a new unit of either team enters the field. The battlefield's
// thread; the battlefield owns it; it owns neither the battlefield nor units.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace battle::api {

class BattleUnitSlotsBase;
class VYXBattlefield;

class VYXUnitSpawn {
public:
    static constexpr size_t kUnitsPerType = 8;
    // Distance along the road from the player's headquarters, and across the field.
    struct Position {
        float distance = 0;
        float across = 0;
    };

    explicit VYXUnitSpawn(VYXBattlefield* battlefield);
    virtual ~VYXUnitSpawn() = default;

    // Once, as the battle starts: infantry per tap from the energy
    // production, the team-0 formation units by type (strongest first) and
    // the tank bases.
    virtual void init(BattleUnitSlotsBase* slots);
    // Every formation unit is listed and its army must be unlocked in battle.
    virtual bool isArmyUnlockingInBattle() const = 0;

    // Energy of a unit: one unit's when `single`, else one tap's; the
    // advertising hero's summon energy with `heroEnergy`.
    uint32_t getSpawnCost(gameAPI::Unit::Type type, bool single, bool heroEnergy,
                          gameAPI::Unit::Name kind) const;
    bool canSpawnType(gameAPI::Unit::Type type) const;
    virtual bool canSpawnUnit(const gameAPI::Unit* unit) const = 0;
    // A tap (no position) or a drop on the field: spawns and takes the energy.
    bool trySpawnUnit(const gameAPI::Unit* unit, const Position* position);
    // One unit, or one tap of infantry, at `position` or at fresh spawn positions.
    void spawnUnit(const gameAPI::Unit* unit, bool additionalHero, const Position* position);
    // The active advertising hero, down the road of the player's most
    // invested energy on the three-road field; nothing without a hero.
    void spawnAdditionalHero();

    // Road -1 lets the spawn choose.
    Position getSpawnPosition(gameAPI::Unit::Type type, Team team, int road);
    // The least crowded road of the team, nearest the middle, the lower first.
    int chooseRoad(Team team);
    // The lane (road × 3 + 0 .. 2) of the road with the fewest units of the team.
    int chooseLane(Team team, int road) const;
    // The road where team 0 has invested most energy (or least, `fewest`).
    int chooseRoadByInvestedEnergy(bool fewest) const;
    bool isUnitsLimitReached(const gameAPI::Unit* unit) const;

    int getInfantryPerClick() const { return mInfantryPerClick; }
    float getTankDamageBase() const { return mTankDamageBase; }
    int32_t getTankHealthBase() const { return mTankHealthBase; }
    const SimpleArray<const gameAPI::Unit*, kUnitsPerType>& getUnitsInBattle(gameAPI::Unit::Type type) const;

protected:
    VYXBattlefield* mBattlefield;
    std::array<SimpleArray<const gameAPI::Unit*, kUnitsPerType>, 3> mUnitsInBattle;

private:
    // The base of the ordinary kind's cost, 0 when the type's applies.
    int32_t _kindCost(gameAPI::Unit::Name kind) const;
    void _readInfantryPerClick();

    int mInfantryPerClick = 1;
    std::array<int32_t, 3> mSpawnCost = {1, 1, 1};
    std::array<int32_t, 3> mHeroSummonEnergy = {1, 1, 1};
    std::array<int32_t, size_t(gameAPI::Unit::Name::NumUnitsUnused)> mKindCost = {};
    float mHeroEnergyCoefficient = 1.0f;
    float mTankDamageBase = 0;
    int32_t mTankHealthBase = 1;
};

} // namespace battle::api
