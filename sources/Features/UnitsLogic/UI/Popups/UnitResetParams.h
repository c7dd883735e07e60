// The reset popup as its openers see it: its name and its creation parameter,
// a unit to reset or fire or a commander to reset; the popup derives from it.
// Main thread only; the parameter is copied into the popup, the objects it
// points to stay the caller's.
#pragma once

namespace gameAPI {
class Unit;
class Commander;
} // namespace gameAPI

namespace units_logic::ui {

class UnitResetParams {
public:
    static const char* getPageName() { return "UnitResetPopup"; }

    struct PopupParam {
        // 0 resets (`unit`, or `commander` without one), 1 fires `unit`.
        int type = 2;
        gameAPI::Unit* unit = nullptr;
        gameAPI::Commander* commander = nullptr;
    };

protected:
    ~UnitResetParams() = default;
};

} // namespace units_logic::ui
