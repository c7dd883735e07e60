// The all-attributes popup: the level row and the full attribute set of one
// unit, or of a kind at a tier and level, scrolling when the list is tall.
// Main thread only; the page manager owns the popup, which keeps its own copy
// of the record.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace units_logic::ui {

class UnitAllAttributesPopup : public PopupPage {
public:
    // Taller lists scroll.
    static constexpr float kListHeight = 416.0f;

    static const char* getPageName() { return "UnitAllAttributesPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<lib::UnitInfo>;
    bool _validateCreationParam(Params& params) override;

private:
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
