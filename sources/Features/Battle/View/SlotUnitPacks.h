// The content packs of the units a grid or roster mode holds in its formation
// slots: wanted while a unit stands in a slot, handed to the squad views of
// that unit's kind and level, and asked whether they are all there before
// the battle shows. Main thread only; the units are the battle's, the
// records of their packs are owned here and released at destruction.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"

#include <optional>
#include <vector>

namespace battle::view {

class SlotUnitPacks {
public:
    struct UnitInSlotInfo {
        const gameAPI::Unit* unit = nullptr;
        std::vector<String> packs;
    };

    SlotUnitPacks() = default;
    // Every unit's packs are no longer wanted.
    ~SlotUnitPacks();
    SlotUnitPacks(const SlotUnitPacks&) = delete;
    SlotUnitPacks& operator=(const SlotUnitPacks&) = delete;

    // The unit's squad packs with its medals' abilities, wanted and applied
    // at the packs manager's next update.
    void add(const gameAPI::Unit* unit);
    // Releases the packs of that unit; an unknown unit is reported.
    void remove(const gameAPI::Unit* unit);
    // The first record of a unit of that Name (and level, when given); null,
    // reported when asked, when none.
    const UnitInSlotInfo* find(gameAPI::Unit::Name name, std::optional<unsigned> level,
                               bool reportMissing) const;
    // The unit has a record whose packs are loaded; a unit without a record
    // is reported and fails.
    bool isUnitLoaded(const gameAPI::Unit* unit) const;
    // Every unit in a formation slot of the current battlefield has a record
    // whose packs are loaded; a unit without a record is reported and fails.
    // False without a current battlefield of `battleKind`.
    bool areSlotUnitsLoaded(int battleKind) const;

    // The unit's squad packs with its medals' abilities.
    static std::vector<String> getUnitPacks(const gameAPI::Unit& unit);

    const std::vector<UnitInSlotInfo>& getInfos() const { return mUnitInSlotInfos; }

private:
    std::vector<UnitInSlotInfo> mUnitInSlotInfos;
};

} // namespace battle::view
