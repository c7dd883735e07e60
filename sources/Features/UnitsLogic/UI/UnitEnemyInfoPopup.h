// The info popup of a unit the player does not own, opened by name with its
// parameter: the units to step through and the one shown first. Main thread
// only; the units are the caller's and stay alive while the popup is open.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class UnitEnemyInfoPopup {
public:
    struct PopupParam {
        std::vector<const gameAPI::Unit*> units;
        // 0 to the number of units minus 1.
        int32_t index = 0;
    };

    static const char* getPageName() { return "UnitEnemyInfoPopup"; }
};

} // namespace units_logic::ui
