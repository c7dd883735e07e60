// The enemy unit info popup as its openers see it: its name and the records
// it is opened with, a list to step through or one unit with a power factor;
// the popup derives from it. Main thread only; the units the records point
// to stay the caller's and must outlive the popup.
#pragma once

#include <cstdint>
#include <vector>

namespace gameAPI {
class Unit;
} // namespace gameAPI

namespace units_logic::ui {

class UnitEnemyInfoParams {
public:
    static const char* getPageName() { return "UnitEnemyInfoPopup"; }

    struct PopupParam {
        // In display order; a null entry shows no unit.
        std::vector<const gameAPI::Unit*> units;
        // The one shown first, 0 to units.size() - 1.
        int32_t index = 0;
    };

    struct PopupParamPowerCoef {
        const gameAPI::Unit* unit = nullptr;
        // Factor of the shown overall power; within 0.001 of 1 it is not applied.
        float powerCoef = 1.0f;
    };

protected:
    ~UnitEnemyInfoParams() = default;
};

} // namespace units_logic::ui
