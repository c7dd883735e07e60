// The unit info popup without the owner's controls, as far as the summon and
// reward cards open it: registered under its name, it accepts the unit view
// or the reward's unit it is opened with and shows that kind's card. Main thread only; the page manager
// owns the popup, which keeps its own copy of the view.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace units_logic::ui {

class UnitInfoSimplePopup : public PopupPage {
public:
    static const char* getPageName() { return "UnitInfoSimplePopup"; }

    void _onShow() override;
    bool _validateCreationParam(Params& params) override;

    const lib::UnitInfo& getUnitInfo() const { return mUnitInfo; }

private:
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
