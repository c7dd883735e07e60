// The promote popup's name and creation parameter, which its openers pass:
// the unit or commander to promote and the kind of promotion. Main thread
// only; the parameter is copied into the popup.
#pragma once

namespace units_logic::ui {

class PromotePopup {
public:
    struct PopupParam {
        unsigned int uid = 0;
        // 1 is the rise of the commander `uid` to its next tier.
        int kind = 0;
    };

    static const char* getPageName() { return "PromotePopup"; }
};

} // namespace units_logic::ui
