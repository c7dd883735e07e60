// The presentation of one unit in full: its portrait, name, pentagram of
// ratings, abilities, faction and type badges with their hints and, for a
// newly obtained unit, the header bar, with its recruit voice. Main thread
// only; the page manager owns the popup, which keeps its own copy of the
// record; what createPresentationElem builds belongs to the given parent.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace units_logic::ui {

class UnitPresentationPopup : public PopupPage {
public:
    static const char* getPageName() { return "UnitPresentationPopup"; }

    // The presentation under `parent`, which becomes the builders' first
    // parent: with effects, "FX" with its glow and the rays' anchor and a
    // centred "Title"; without, the "LeftTitle" plate and the "NewHero"
    // caption. A record whose flags' high byte is set gets the "Header" bar.
    static void createPresentationElem(UIElement* parent, const lib::UnitInfo& info, bool withEffects);

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<lib::UnitInfo>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    const lib::UnitInfo& getUnitInfo() const { return mUnitInfo; }

private:
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
