#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace units_logic::ui {
namespace {

PopupCreator<UnitPresentationPopup> CreatorUnitPresentationPopup(UnitPresentationPopup::getPageName(),
                                                                 {2, 2});

} // namespace

void UnitPresentationPopup::createPresentationElem(UIElement* parent, const lib::UnitInfo&, bool) {
    constexpr glm::vec2 kMarkerSize{10.0f, 10.0f};
    parent->addChild(ui_lib::empty::create("FX", kMarkerSize, glm::vec2(0.0f)));
    UIElement* screen = ui_lib::empty::create("Screen", kMarkerSize, glm::vec2(0.0f));
    parent->addChild(screen);
    for (const char* part : {"Back", "Header", "Title", "PentagramGlow", "LeftTitle", "NewHero", "UnitIcon",
                             "AbilitiesPanel", "Faction", "UnitType"})
        screen->addChild(ui_lib::empty::create(part, kMarkerSize, glm::vec2(0.0f)));
}

bool UnitPresentationPopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::UnitInfo>())
        return false;
    mUnitInfo = params.getValue<lib::UnitInfo>();
    return true;
}

void UnitPresentationPopup::_onShow() {
    PopupPage::_onShow();
    _createScreenBtn(true, [this] { _close(); });
    getRoot()->addChild(lib::card(mUnitInfo, false, 1.0f, glm::vec2(0.0f)));
}

} // namespace units_logic::ui
