#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
namespace {

PopupCreator<UnitInfoSimplePopup> CreatorUnitInfoSimplePopup(UnitInfoSimplePopup::getPageName(), {2, 2});

} // namespace

bool UnitInfoSimplePopup::_validateCreationParam(Params& params) {
    // The summon cards hand the view, the reward cards the reward's unit.
    if (params.holds<lib::UnitInfo>())
        mUnitInfo = params.getValue<lib::UnitInfo>();
    else if (params.holds<gameAPI::RewardItem::UnitInfo>())
        mUnitInfo = lib::UnitInfo(params.getValue<gameAPI::RewardItem::UnitInfo>());
    else
        return false;
    return true;
}

void UnitInfoSimplePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(896.0f, 573.0f), false);
    paper->addChild(lib::card(mUnitInfo, true, 0.8f, glm::vec2(-281.0f, -10.0f)));
    ui_tools::clearParents();
}

} // namespace units_logic::ui
