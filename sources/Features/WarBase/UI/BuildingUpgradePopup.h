// The building upgrade popup's name and creation parameter, which every
// opener passes: a kind's preview, a building's upgrade or its information.
// Main thread only; the parameter is copied into the popup.
#pragma once

#include "sources/Features/WarBase/Api/Buildings/Building.h"

namespace war_base::ui {

class BuildingUpgradePopup {
public:
    enum class Mode : int { Preview = 0, Upgrade = 1, Info = 2 };

    struct PopupParam {
        Mode mode = Mode::Preview;
        api::Building::Type type = api::Building::Type::Num;
        unsigned int buildingId = 0;
    };

    static const char* getPageName() { return "BuildingUpgradePopup"; }
};

} // namespace war_base::ui
