// The promote confirm popup as its openers see it: its name and the master
// and donors it is shown with. Main thread only; the donor list stays the
// opener's and must outlive the popup.
#pragma once

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class PromoteConfirmPopup {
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
