// The promote popup as its openers see it: its name and the creation
// parameter, the unit or commander to promote and its tab; the popup derives
// from it. Main thread only; the parameter is copied into the popup.
#pragma once

#include <cstdint>

namespace units_logic::ui {

class PromotePopupParams {
public:
    static const char* getPageName() { return "PromotePopup"; }

    struct PopupParam {
        // The unit or commander offered as master; 0 for none.
        uint32_t uid = 0;
        // A lib::UCTabTypes value: 0 units, 1 commanders.
        int32_t type = 0;
    };
};

} // namespace units_logic::ui
