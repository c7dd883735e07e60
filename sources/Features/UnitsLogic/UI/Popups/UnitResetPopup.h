// The reset popup's name and creation parameter, which its openers pass: a
// unit or a commander to bring back to level 1. Main thread only; the
// parameter is copied into the popup, the objects it points to stay the
// caller's.
#pragma once

namespace gameAPI {
class Unit;
class Commander;
} // namespace gameAPI

namespace units_logic::ui {

class UnitResetPopup {
public:
    struct PopupParam {
        // 0 resets: `commander` when set, else `unit`.
        int kind = 0;
        gameAPI::Unit* unit = nullptr;
        gameAPI::Commander* commander = nullptr;
    };

    static const char* getPageName() { return "UnitResetPopup"; }
};

} // namespace units_logic::ui
