// The selections the units inventory makes over its units: the strongest of
// each kind, the level-up recommendations per tutorial slot and the units
// the level-up logic would raise now, each with its cache.
#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/ranking_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace gameAPI {
namespace units_rankings {

using UnitPtr = UnitsInventory::UnitPtr;
using LevelUp = units_logic::api::UnitLevelUpLogic;

constexpr unsigned kTutorialConfig = 55;
constexpr const char* kSlotsPath = "recommendations_for_lvl_up.slots";
constexpr const char* kEnabledPath = "recommendations_for_lvl_up.enabled";
// Above this many units, units still at level 1 do not count.
constexpr size_t kManyUnits = 20;
constexpr uint32_t kVyxLevels = 5;

plist::Elem tutorialElem(const char* path) {
    return plist::Elem(config::get(kTutorialConfig)).getElemByPath(path);
}

// Each unit's power computed once for the length of one selection: power
// walks the worn pieces and the research table.
class PowerMemo {
public:
    uint32_t operator()(const UnitPtr& unit) {
        const auto [at, added] = mPowers.try_emplace(unit->getUID(), 0);
        if (added)
            at->second = unit->getPower(0, Unit::Tier::Num);
        return at->second;
    }

private:
    std::unordered_map<uint32_t, uint32_t> mPowers;
};

// Strongest first; equal powers keep the given (uid) order.
void sortByPower(std::vector<UnitPtr>& units, PowerMemo& power) {
    std::stable_sort(units.begin(), units.end(),
                     [&](const UnitPtr& a, const UnitPtr& b) { return power(a) > power(b); });
}

using ranking_tools::firstOfEachName;

unsigned nameKey(const UnitPtr& unit) {
    return static_cast<unsigned>(unit->getName());
}

// A unit with the same pieces and medals the original wears, linked to its
// own inventory of them.
EquippedUnit equippedCopy(const Unit& unit) {
    Inventory worn;
    for (int slot = 0; slot < static_cast<int>(Unit::EquipSlot::Num); ++slot)
        if (std::shared_ptr<Equip> equip = unit.getEquip(static_cast<Unit::EquipSlot>(slot)))
            worn.addEquip(std::move(equip));
    for (int slot = 0; slot < static_cast<int>(Unit::MedalSlot::Num); ++slot)
        if (std::shared_ptr<Medal> medal = unit.getMedal(static_cast<Unit::MedalSlot>(slot)))
            worn.addMedal(std::move(medal));
    Unit copy;
    copy.initWithUID(unit.getName(), unit.getTier(), unit.getLevel(), unit.getUID(), &worn);
    return EquippedUnit(copy, std::move(worn));
}

} // namespace units_rankings

std::vector<uint32_t> UnitsInventory::getStrongestUnitUids(uint32_t count) {
    std::vector<uint32_t>& cached = mStrongestUidsCache[count];
    if (!cached.empty())
        return cached;
    units_rankings::PowerMemo power;
    std::vector<UnitPtr> units = mUnits;
    std::stable_sort(units.begin(), units.end(), [&](const UnitPtr& a, const UnitPtr& b) {
        if (units_rankings::nameKey(a) != units_rankings::nameKey(b))
            return units_rankings::nameKey(a) < units_rankings::nameKey(b);
        return power(a) > power(b);
    });
    units.erase(std::unique(units.begin(), units.end(),
                            [](const UnitPtr& a, const UnitPtr& b) { return a->getName() == b->getName(); }),
                units.end());
    units_rankings::sortByPower(units, power);
    const size_t taken = std::min<size_t>(units.size(), count);
    for (size_t i = 0; i < taken; ++i)
        cached.push_back(units[i]->getUID());
    return cached;
}

std::vector<EquippedUnit> UnitsInventory::getStrongestEquippedUnits(uint32_t count) const {
    std::vector<EquippedUnit> strongest;
    strongest.reserve(std::min<size_t>(count, mUnits.size()));
    units_rankings::PowerMemo power;
    std::vector<UnitPtr> units = mUnits;
    units_rankings::sortByPower(units, power);
    std::vector<Unit::Name> names;
    for (const UnitPtr& unit : units) {
        if (strongest.size() >= count)
            break;
        if (std::find(names.begin(), names.end(), unit->getName()) != names.end())
            continue;
        strongest.push_back(units_rankings::equippedCopy(*unit));
        names.push_back(unit->getName());
    }
    return strongest;
}

std::vector<uint32_t> UnitsInventory::getRecommendedForLevelUp(bool useCache) {
    if (useCache && !mRecommendedUids.empty())
        return mRecommendedUids;
    mRecommendedUids.clear();
    std::vector<UnitPtr> units = mUnits;
    std::stable_sort(units.begin(), units.end(), [](const UnitPtr& a, const UnitPtr& b) {
        if (units_rankings::nameKey(a) != units_rankings::nameKey(b))
            return units_rankings::nameKey(a) < units_rankings::nameKey(b);
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        return a->getLevel() > b->getLevel();
    });
    units.erase(std::unique(units.begin(), units.end(),
                            [](const UnitPtr& a, const UnitPtr& b) { return a->getName() == b->getName(); }),
                units.end());
    // The kind's strength at the unit's tier and level 1, once per (Name, tier).
    std::unordered_map<uint32_t, uint32_t> levelOnePowers;
    auto levelOnePower = [&](const UnitPtr& unit) {
        const uint32_t key = static_cast<uint32_t>(unit->getTier()) + 1000 * units_rankings::nameKey(unit);
        const auto [at, added] = levelOnePowers.try_emplace(key, 0);
        if (added)
            at->second = Unit::calcPower(unit->getName(), unit->getTier(), 1, ParameterResearches::getEmpty(),
                                         String(), 0, 0);
        return at->second;
    };
    std::stable_sort(units.begin(), units.end(), [&](const UnitPtr& a, const UnitPtr& b) {
        const Unit::Tier maxA = Unit::getMaxTier(a->getName());
        const Unit::Tier maxB = Unit::getMaxTier(b->getName());
        if (maxA != maxB)
            return maxA > maxB;
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        return levelOnePower(a) > levelOnePower(b);
    });
    const uint32_t slots = getRecommendationSlotsCount();
    for (uint32_t slot = 0; slot < slots; ++slot) {
        const Unit::Type type = getRecommendationSlotType(slot);
        const auto found = std::find_if(units.begin(), units.end(), [&](const UnitPtr& unit) {
            return Unit::getTypeByName(unit->getName()) == type;
        });
        if (found == units.end()) {
            mRecommendedUids.push_back(Unit::UID_INVALID);
            continue;
        }
        mRecommendedUids.push_back((*found)->getUID());
        units.erase(found);
    }
    return mRecommendedUids;
}

uint32_t UnitsInventory::getRecommendationSlotsCount() {
    const plist::Elem slots = units_rankings::tutorialElem(units_rankings::kSlotsPath);
    return slots.getType() == plist::tArray ? slots.getNumElems() : 0;
}

Unit::Type UnitsInventory::getRecommendationSlotType(uint32_t slot) {
    const plist::Elem slots = units_rankings::tutorialElem(units_rankings::kSlotsPath);
    if (slots.getType() != plist::tArray || slot >= slots.getNumElems())
        return Unit::Type::Num;
    return Unit::typeFromString(slots.getElemAt(slot).getString(nullptr));
}

bool UnitsInventory::isRecommendationsEnabled() {
    if (player_gameplay::getType() == player_gameplay::kVYX)
        return false;
    return units_rankings::tutorialElem(units_rankings::kEnabledPath).getBool(false);
}

std::vector<uint32_t> UnitsInventory::getUnitsToLevelUp(bool useCache) {
    if (useCache && !mLevelUpUids.empty())
        return mLevelUpUids;
    mLevelUpUids.clear();
    if (player_gameplay::getType() == player_gameplay::kVYX)
        collectVyxLevelUps();
    else
        collectLevelUps();
    return mLevelUpUids;
}

void UnitsInventory::collectVyxLevelUps() {
    units_rankings::PowerMemo power;
    std::vector<UnitPtr> units = mUnits;
    units_rankings::sortByPower(units, power);
    // The two strongest kinds of each type: [type] = (first, second).
    std::array<std::pair<UnitPtr, UnitPtr>, static_cast<size_t>(Unit::Type::Num)> best;
    for (const UnitPtr& unit : units_rankings::firstOfEachName(units)) {
        const Unit::Type type = Unit::getTypeByName(unit->getName());
        if (!VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num))
            continue;
        auto& [first, second] = best[static_cast<size_t>(type)];
        if (!first) {
            first = unit;
        } else if (power(first) >= power(unit)) {
            if (!second || power(second) < power(unit))
                second = unit;
        } else {
            if (!second || power(second) < power(first))
                second = first;
            first = unit;
        }
    }
    for (const auto& [first, second] : best)
        for (const UnitPtr& unit : {first, second})
            if (unit && units_rankings::LevelUp::checkLevelUp(unit->getUID(), units_rankings::kVyxLevels) ==
                            units_rankings::LevelUp::ResultCode::Ok)
                mLevelUpUids.push_back(unit->getUID());
}

void UnitsInventory::collectLevelUps() {
    const bool many = mUnits.size() > units_rankings::kManyUnits;
    const uint32_t minLevel = many ? 1 : 0;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    uint64_t sum = 0;
    for (const UnitPtr& unit : mUnits) {
        if (unit->getLevel() > minLevel) {
            pairs.emplace_back(unit->getUID(), unit->getLevel());
            sum += unit->getLevel();
        }
    }
    // Nothing kept leaves no average to take.
    if (pairs.empty())
        return;
    const float average = 0.8f * static_cast<float>(sum) / static_cast<float>(pairs.size());
    const auto threshold = static_cast<uint32_t>(std::floor(std::max(1.0f, average)));
    for (const auto& [uid, level] : pairs)
        if (level >= threshold &&
            units_rankings::LevelUp::checkLevelUp(uid, 1) == units_rankings::LevelUp::ResultCode::Ok)
            mLevelUpUids.push_back(uid);
}

void UnitsInventory::resetCaches() {
    mStrongestUidsCache.clear();
    mRecommendedUids.clear();
    mLevelUpUids.clear();
}

} // namespace gameAPI
