// The presentation of one unit kind, as far as the summon result opens it for
// a kind seen for the first time: registered under its name, it accepts the
// unit view and shows its card under the new-unit caption. Main thread only;
// the page manager owns the popup, which keeps its own copy of the view; the
// presentation built under another page's element belongs to that element.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace units_logic::ui {

class UnitPresentationPopup : public PopupPage {
public:
    static const char* getPageName() { return "UnitPresentationPopup"; }
    // The presentation of a newly got unit under `parent`: its "FX" and its
    // "Screen" with "Back", "Header", "Title", "PentagramGlow", "LeftTitle",
    // "NewHero", "UnitIcon", "AbilitiesPanel", "Faction"
    // and "UnitType". The victory debriefing passes false.
    static void createPresentationElem(UIElement* parent, const lib::UnitInfo& unit, bool);

    void _onShow() override;
    bool _validateCreationParam(Params& params) override;

    const lib::UnitInfo& getUnitInfo() const { return mUnitInfo; }

private:
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
