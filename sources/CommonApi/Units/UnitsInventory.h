// A collection of units in ascending uid order: the player's own (the main
// inventory, with a capacity in slots, owner units and the units journal) or
// one a feature keeps of its own; loading from the owner's state, adding,
// removing, lookups and filters. Main thread only; results are shared
// pointers the caller may keep.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace proto_vantor {
class Units;
} // namespace proto_vantor

namespace gameAPI {

class EquippedUnit;
class Inventory;

class UnitsInventory {
public:
    using UnitPtr = std::shared_ptr<Unit>;
    using Predicate = std::function<bool(const UnitPtr&)>;
    // The formation whose units count in the formation power.
    static constexpr uint32_t kMainFormationKey = 7;

    // Replaces the units and the capacity; the units wear what
    // `usedInventory` says. Units are loaded without raising the uid
    // counters; one that fails to load or repeats a uid is reported and
    // skipped. The main flag stays.
    void load(const proto_vantor::Units& message, const Inventory* usedInventory);
    // Makes this the owner's inventory: every unit, and every later one, is
    // marked as the owner's.
    void setMain();
    bool isMain() const { return mIsMain; }

    UnitPtr getUnit(uint32_t uid) const;
    const std::vector<UnitPtr>& getUnits() const { return mUnits; }
    std::vector<UnitPtr> getUnitsIf(const Predicate& predicate) const;
    // The strongest unit of a kind with at least `minPower`; empty when none.
    UnitPtr getUnitBetterByPower(Unit::Name name, uint32_t minPower) const;

    uint32_t getUnitSlots() const { return mUnitSlots; }
    // 0 once the units reach or pass the capacity.
    uint32_t getFreeSlots() const;
    // Whether n more fit; always true for an inventory that is not main.
    bool canAddUnits(uint32_t n) const;
    // Stores a copy; false for a full main inventory or a uid already held.
    // The main inventory opens the unit's kind in the units journal.
    bool addUnit(const Unit& unit);
    // Copies every unit of `other`, or none when the main inventory lacks room.
    void addUnits(const UnitsInventory& other);
    // False, after a report, for an unknown uid; a removed unit leaves the
    // formations too.
    bool removeUnit(uint32_t uid);
    // 1..100 more slots for the main inventory; the sum saturates.
    void addUnitSlots(uint32_t amount);

    // The unit uids saved under a formation key, set by whoever keeps the
    // formation (the main campaign keeps kMainFormationKey); empty for an
    // unknown key.
    void setFormationUids(uint32_t key, std::vector<uint32_t> uids) { mFormations[key] = std::move(uids); }
    std::vector<uint32_t> getFormationUids(uint32_t key) const;

    // --- Rankings (UnitsInventory_rankings.cpp) ---
    // Each selection keeps its last answer until resetCaches; an empty answer
    // is never kept. Adding, removing and loading units leave the caches, so
    // whoever changes the units calls resetCaches.

    // The strongest unit of each kind, strongest first, at most `count`.
    std::vector<uint32_t> getStrongestUnitUids(uint32_t count);
    // Copies of the strongest unit of each kind wearing what it wears (the
    // same pieces), strongest first, at most `count`; never cached.
    std::vector<EquippedUnit> getStrongestEquippedUnits(uint32_t count) const;
    // One uid per recommendation slot of the tutorial config, 0 where no unit
    // of the slot's type is left.
    std::vector<uint32_t> getRecommendedForLevelUp(bool useCache);
    static uint32_t getRecommendationSlotsCount();
    // Type Num when the slot is missing (quietly) or names no type (reported).
    static Unit::Type getRecommendationSlotType(uint32_t slot);
    static bool isRecommendationsEnabled();
    // The units the level-up logic would raise now.
    std::vector<uint32_t> getUnitsToLevelUp(bool useCache);
    void resetCaches();

private:
    UnitPtr _addUnit(const Unit& unit);
    // Stores `unit` itself at its uid's place.
    UnitPtr _insert(UnitPtr unit);
    void collectVyxLevelUps();
    void collectLevelUps();

    std::vector<UnitPtr> mUnits;
    uint32_t mUnitSlots = 0;
    bool mIsMain = false;
    std::map<uint32_t, std::vector<uint32_t>> mFormations;
    // The rankings' answers: by requested count, per slot, and the level-ups.
    std::map<uint32_t, std::vector<uint32_t>> mStrongestUidsCache;
    std::vector<uint32_t> mRecommendedUids;
    std::vector<uint32_t> mLevelUpUids;
};

} // namespace gameAPI
