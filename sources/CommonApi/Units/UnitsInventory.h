// The least of the player's units inventory the player profile needs: units
// in ascending uid order loaded from the owner's state with the equipment and
// medals they wear, the end of loading, lookup by uid and the uids saved under
// a formation key. Main thread only; results are shared pointers the caller
// may keep.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <map>
#include <memory>
#include <vector>

namespace gameAPI {

class Inventory;

class UnitsInventory {
public:
    using UnitPtr = std::shared_ptr<Unit>;
    // The formation whose units count in the formation power.
    static constexpr uint32_t kMainFormationKey = 7;

    // Replaces the units (the uid counters are the caller's); one that fails
    // to load or repeats a uid is reported and skipped.
    void load(const proto_vantor::Units& message, const Inventory* usedInventory);
    // The owner's inventory after the profile's whole load: every unit is
    // marked as the owner's.
    void finishLoading();
    bool isMain() const { return mIsMain; }

    UnitPtr getUnit(uint32_t uid) const;
    const std::vector<UnitPtr>& getUnits() const { return mUnits; }

    // The unit uids saved under a formation key, set by whoever keeps the
    // formations; empty for an unknown key.
    void setFormationUids(uint32_t key, std::vector<uint32_t> uids) { mFormations[key] = std::move(uids); }
    std::vector<uint32_t> getFormationUids(uint32_t key) const;

private:
    std::vector<UnitPtr> mUnits;
    std::map<uint32_t, std::vector<uint32_t>> mFormations;
    bool mIsMain = false;
};

} // namespace gameAPI
