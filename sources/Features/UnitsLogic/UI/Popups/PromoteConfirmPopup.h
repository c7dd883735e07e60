// The promote confirm popup as its openers see it: its name and the master
// and donors it is shown with; the popup derives from it. Main thread only;
// the donor list stays the opener's and is copied when the popup accepts it.
#pragma once

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class PromoteConfirmPopupParams {
public:
    static const char* getPageName() { return "PromoteConfirmPopup"; }

    struct PopupParam {
        uint32_t uid = 0;
        const std::vector<uint32_t>* donors = nullptr;
        // 0 a unit, 1 a commander.
        int32_t type = 2;
    };
};

} // namespace units_logic::ui
