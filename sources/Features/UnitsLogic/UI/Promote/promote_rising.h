// What the promote popup's parts ask of the two rising logics, in one place.
// Main thread only; the logics belong to their features and may be absent.
#pragma once

#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace units_logic::ui::promote {

inline api::UnitRisingLogic* unitRising() {
    return api::getUnitRisingLogic();
}

inline commanders_logic::api::CommanderRisingLogic* commanderRising() {
    return commanders_logic::api::getCommanderRisingLogic();
}

// Below its kind's highest tier, by the tab's rising logic (the academy
// left aside).
inline bool canRiseTier(lib::UCTabTypes tab, uint32_t uid) {
    if (tab == lib::UCTabTypes::Units)
        return unitRising() && unitRising()->canRiseTier(uid);
    if (tab == lib::UCTabTypes::Commanders)
        return commanderRising() && commanderRising()->isRisable(uid, false);
    return false;
}

template <class Id> bool contains(const std::vector<Id>& ids, Id id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

inline void toast(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

} // namespace units_logic::ui::promote
