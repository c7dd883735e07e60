// Another player's profile as a battle side reads it: the units with what
// they wear and the commanders inventory. Main thread only; a value type
// whose copies share the commanders inventory.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"

#include <memory>
#include <vector>

namespace gameAPI {

class AlienProfile {
public:
    const std::vector<EquippedUnit>& getUnits() const { return mUnits; }
    void setUnits(std::vector<EquippedUnit> units) { mUnits = std::move(units); }
    // Null when the profile has none.
    const std::shared_ptr<CommandersInventory>& getCommanders() const { return mCommanders; }
    void setCommanders(std::shared_ptr<CommandersInventory> commanders) {
        mCommanders = std::move(commanders);
    }

private:
    std::shared_ptr<CommandersInventory> mCommanders;
    std::vector<EquippedUnit> mUnits;
};

} // namespace gameAPI
