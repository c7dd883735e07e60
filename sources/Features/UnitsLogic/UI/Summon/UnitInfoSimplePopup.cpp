#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
namespace {

PopupCreator<UnitInfoSimplePopup> CreatorUnitInfoSimplePopup(UnitInfoSimplePopup::getPageName(), {2, 2});

} // namespace

bool UnitInfoSimplePopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::UnitInfo>())
        return false;
    mUnitInfo = params.getValue<lib::UnitInfo>();
    return true;
}

void UnitInfoSimplePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(896.0f, 573.0f), false);
    paper->addChild(lib::card(mUnitInfo, true, 0.8f, glm::vec2(-281.0f, -10.0f)));
    ui_tools::clearParents();
}

} // namespace units_logic::ui
