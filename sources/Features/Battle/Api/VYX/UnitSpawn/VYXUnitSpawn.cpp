#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace battle::api {
namespace {

using gameAPI::Unit;
using Name = Unit::Name;
using Type = Unit::Type;
namespace context = vyx_current_battle_context;

constexpr unsigned kExperimentsConfig = 27;
constexpr int kOrdinaryKinds = int(Name::NumUnitsUnused);
// Road weights and lane counts are compared below this ceiling.
constexpr int kCrowdCeiling = 99;

#define CHECK_UNIT_TYPE(type) VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, 3)

plist::Elem vyxEntry(const char* path) {
    return remoteConfig(kExperimentsConfig).getElem("vyx").getElemByPath(path);
}

// One entry per type below `path`, `fallback` for each missing one.
std::array<int32_t, 3> perType(const char* path, int fallback) {
    const plist::Elem entries = vyxEntry(path);
    std::array<int32_t, 3> values{};
    for (int type = 0; type < 3; ++type)
        values[size_t(type)] = entries.getElem(Unit::typeToString(Type(type))).getInt(fallback);
    return values;
}

uint32_t nonNegative(int64_t value) {
    return uint32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

bool isOrdinaryAlive(const BattleUnit* unit) {
    return unit->getHealth() > 0 && unit->getUnit().getName() != Name::Headquarters;
}

bool isAdditionalHero(const BattleUnit* unit) {
    const auto* vyxUnit = dynamic_cast<const VYXBattleUnit*>(unit);
    return vyxUnit && vyxUnit->isAdditionalHero();
}

} // namespace

VYXUnitSpawn::VYXUnitSpawn(VYXBattlefield* battlefield) : mBattlefield(battlefield) {
    mSpawnCost = perType("units_spawn_cost", 1);
    mHeroSummonEnergy = perType("additional_hero.summon_energy", 1);
    const plist::Elem byKind = vyxEntry("units_spawn_cost_by_name");
    {
        // A kind's own cost overrides its type's; most kinds have none.
        const config::OptionalKeys optional;
        for (int kind = 0; kind < kOrdinaryKinds; ++kind)
            mKindCost[size_t(kind)] = byKind.getElem(Unit::nameToString(Name(kind))).getInt(0);
    }
    mHeroEnergyCoefficient =
        vyxEntry("additional_hero.energy_coef_for_units_spawn_cost_by_name").getFloat(1.0f);
}

void VYXUnitSpawn::_readInfantryPerClick() {
    const plist::Elem brackets = vyxEntry("infantry_summon_number_by_1_click");
    const float production = mBattlefield->getEnergyProduction();
    for (unsigned i = 0; i < brackets.getNumElems(); ++i) {
        const plist::Elem bracket = brackets.getElemAt(i);
        const long count = std::strtol(bracket.getName() ? bracket.getName() : "", nullptr, 10);
        if (count > 0 && count <= std::numeric_limits<int>::max() &&
            bracket.getElem("min").getFloat(0) <= production &&
            production < bracket.getElem("max").getFloat(0)) {
            mInfantryPerClick = int(count);
            return;
        }
    }
}

void VYXUnitSpawn::init(BattleUnitSlotsBase* slots) {
    _readInfantryPerClick();
    auto& unitsInBattle = mUnitsInBattle;
    for (size_t i = 0; i < unitsInBattle.size(); ++i)
        TOLMAR_SOFT_ASSERT(unitsInBattle[i].empty());
    const float tankDamageCoefficient = vyxEntry("bonus.damage_coeffs").getElem("tank").getFloat(1);
    int64_t tankHealthSum = 0;
    int tanksCounted = 0;
    static const std::vector<BattleUnitSlot> noSlots;
    for (const BattleUnitSlot& slot : slots ? slots->getSlots(Team::Left) : noSlots) {
        const gameAPI::EquippedUnitWithState* record = slot.getUnit();
        if (!record)
            continue;
        const Unit& unit = record->getUnit();
        const Type type = Unit::getTypeByName(unit.getName());
        if (type >= Type::Num)
            continue;
        if (type == Type::Tank) {
            if (tanksCounted < 2) {
                tankHealthSum += clampedTrunc<int32_t>(unit.getAttribute(Unit::Attribute::Hp, 0, false));
                ++tanksCounted;
            }
            if (std::fabs(mTankDamageBase) < 0.001f)
                mTankDamageBase =
                    float(unit.getAttribute(Unit::Attribute::Dps, 0, false)) * tankDamageCoefficient;
        }
        if (!TOLMAR_SOFT_ASSERT(unitsInBattle[(int)type].canAdd()))
            continue;
        unitsInBattle[size_t(type)].add(&unit);
    }
    if (tanksCounted > 0)
        mTankHealthBase = int32_t(tankHealthSum / tanksCounted);
    // Each unit's power once per sort.
    std::map<uint32_t, uint32_t> powers;
    auto powerOf = [&powers](const Unit* unit) {
        auto [it, added] = powers.try_emplace(unit->getUID(), 0);
        if (added)
            it->second = unit->getPower();
        return it->second;
    };
    for (auto& list : mUnitsInBattle)
        std::stable_sort(list.begin(), list.end(),
                         [&powerOf](const Unit* a, const Unit* b) { return powerOf(a) > powerOf(b); });
}

int32_t VYXUnitSpawn::_kindCost(Name kind) const {
    return int(kind) >= 0 && int(kind) < kOrdinaryKinds ? mKindCost[size_t(kind)] : 0;
}

uint32_t VYXUnitSpawn::getSpawnCost(Type type, bool single, bool heroEnergy, Name kind) const {
    if (!CHECK_UNIT_TYPE(type))
        return 0;
    const int32_t kindCost = _kindCost(kind);
    if (heroEnergy)
        return kindCost > 0 ? clampedTrunc<uint32_t>(double(mHeroEnergyCoefficient) * kindCost)
                            : nonNegative(mHeroSummonEnergy[size_t(type)]);
    const int64_t perUnit = kindCost > 0 ? kindCost : mSpawnCost[size_t(type)];
    const int64_t count = type == Type::Infantry && !single ? mInfantryPerClick : 1;
    return nonNegative(perUnit * count);
}

bool VYXUnitSpawn::canSpawnType(Type type) const {
    if (!CHECK_UNIT_TYPE(type))
        return false;
    return !mUnitsInBattle[size_t(type)].empty() && mBattlefield->isArmyUnlocked(type);
}

bool VYXUnitSpawn::trySpawnUnit(const Unit* unit, const Position* position) {
    if (!canSpawnUnit(unit))
        return false;
    spawnUnit(unit, false, position);
    mBattlefield->spendEnergy(Unit::getTypeByName(unit->getName()), unit->getName());
    return true;
}

void VYXUnitSpawn::spawnUnit(const Unit* unitForSpawn, bool additionalHero, const Position* position) {
    if (!BATTLE_FAIL_TO(unitForSpawn))
        return;
    const Type type = Unit::getTypeByName(unitForSpawn->getName());
    const float coefficient = additionalHero ? context::getAdditionalHeroStatModifier() : 1.0f;
    const int count = type == Type::Infantry && !additionalHero ? mInfantryPerClick : 1;
    const gameAPI::EquippedUnitWithState record(*unitForSpawn);
    for (int i = 0; i < count; ++i) {
        const Position at = position ? *position : getSpawnPosition(type, Team::Left, -1);
        mBattlefield->createBattleUnit(Team::Left, record, {at.distance, at.across}, false, additionalHero,
                                       coefficient);
    }
}

void VYXUnitSpawn::spawnAdditionalHero() {
    const Unit* hero = context::getAdsUnit();
    if (!hero)
        return;
    const int road = context::isThreeRoadsBattlefield() ? chooseRoadByInvestedEnergy(false) : -1;
    const Position at = getSpawnPosition(Unit::getTypeByName(hero->getName()), Team::Left, road);
    spawnUnit(hero, true, &at);
}

VYXUnitSpawn::Position VYXUnitSpawn::getSpawnPosition(Type type, Team team, int road) {
    int offset = 0;
    if (type < Type::Num) {
        const plist::Elem range = vyxEntry("units_spawn_offset_range").getElem(Unit::typeToString(type));
        int low = range.getElem("min").getInt(0);
        int high = range.getElem("max").getInt(0);
        // A reversed pair from the config is read in order.
        if (low > high)
            std::swap(low, high);
        offset = mBattlefield->getRandom().randomInt(low, high);
    }
    double distance = offset;
    if (team == Team::Right) {
        int64_t front = context::getRoadLength();
        if (context::isDefenseBuildingsEnabled()) {
            const int buildingOffset = context::getDefenseBuildingsSpawnOffset();
            // The field's roads, not the battlefield's thirds: buildings stand off the three-road field.
            for (const BattleUnit* unit : mBattlefield->getUnits(Team::Right, -1, false)) {
                const Name kind = unit->getUnit().getName();
                if ((kind == Name::HqSniper || kind == Name::HqMachinegun) && unit->getHealth() > 0 &&
                    (road < 0 || vyx_getLineByPosition(false, unit->getY()) == road))
                    front = std::min<int64_t>(front,
                                              int64_t(clampedTrunc<int32_t>(unit->getX())) + buildingOffset);
            }
        }
        distance = double(front) - offset;
    }
    if (road < 0)
        road = chooseRoad(team);
    const float across = vyx_getLinePosition(unsigned(chooseLane(team, road)), true, nullptr);
    return {float(distance), across};
}

int VYXUnitSpawn::chooseRoad(Team team) {
    const int roads = int(vyx_getRoadsCount());
    std::vector<int> weights(size_t(roads), 0);
    for (const BattleUnit* unit : mBattlefield->getUnits(team, -1, false)) {
        if (!isOrdinaryAlive(unit))
            continue;
        const int road = vyx_getLineByPosition(false, unit->getY());
        if (road >= 0 && road < roads)
            weights[size_t(road)] += Unit::getTypeByName(unit->getUnit().getName()) == Type::Infantry ? 1 : 2;
    }
    int least = kCrowdCeiling;
    for (int weight : weights)
        least = std::min(least, weight);
    const int middle = roads / 2;
    for (int step = 0; step <= roads / 2; ++step) {
        for (int road : {middle - step, middle + step}) {
            if (road >= 0 && road < roads && weights[size_t(road)] == least)
                return road;
        }
    }
    return mBattlefield->getRandom().randomInt(0, roads - 1);
}

int VYXUnitSpawn::chooseLane(Team team, int road) const {
    std::array<int, 3> counts{};
    for (const BattleUnit* unit : mBattlefield->getUnits(team, -1, false)) {
        if (!isOrdinaryAlive(unit))
            continue;
        const int lane = vyx_getLineByPosition(true, unit->getY()) - road * 3;
        if (lane >= 0 && lane < 3)
            ++counts[size_t(lane)];
    }
    int best = 0;
    int fewest = kCrowdCeiling;
    for (int lane = 0; lane < 3; ++lane) {
        if (counts[size_t(lane)] < fewest) {
            fewest = counts[size_t(lane)];
            best = lane;
        }
    }
    return road * 3 + best;
}

int VYXUnitSpawn::chooseRoadByInvestedEnergy(bool fewest) const {
    const int roads = int(vyx_getRoadsCount());
    std::vector<uint64_t> invested(size_t(roads), 0);
    for (const BattleUnit* unit : mBattlefield->getUnits(Team::Left, -1, false)) {
        if (!isOrdinaryAlive(unit) || isAdditionalHero(unit))
            continue;
        const int road = vyx_getLineByPosition(false, unit->getY());
        const Name kind = unit->getUnit().getName();
        const Type type = Unit::getTypeByName(kind);
        if (road >= 0 && road < roads && type < Type::Num)
            invested[size_t(road)] += getSpawnCost(type, true, false, kind);
    }
    int chosen = 0;
    for (int road = 1; road < roads; ++road) {
        const uint64_t sum = invested[size_t(road)];
        if (fewest ? sum < invested[size_t(chosen)] : sum > invested[size_t(chosen)])
            chosen = road;
    }
    return chosen;
}

bool VYXUnitSpawn::isUnitsLimitReached(const Unit* unit) const {
    const Name kind = unit->getName();
    int64_t count = 0;
    for (const BattleUnit* onField : mBattlefield->getUnits(Team::Left, -1, false)) {
        if (onField->getHealth() > 0 && onField->getUnit().getName() == kind && !isAdditionalHero(onField))
            ++count;
    }
    return count >= context::getUnitsLimit(Unit::getTypeByName(kind));
}

const SimpleArray<const Unit*, VYXUnitSpawn::kUnitsPerType>& VYXUnitSpawn::getUnitsInBattle(Type type) const {
    static const SimpleArray<const Unit*, kUnitsPerType> none;
    return type < Type::Num ? mUnitsInBattle[size_t(type)] : none;
}

} // namespace battle::api
