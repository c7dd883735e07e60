#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace units_logic::ui {
namespace {

PopupCreator<UnitPresentationPopup> CreatorUnitPresentationPopup(UnitPresentationPopup::getPageName(), {2, 2});

} // namespace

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
