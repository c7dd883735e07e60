#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
namespace {

PopupCreator<UnitInfoSimplePopup> CreatorUnitInfoSimplePopup(UnitInfoSimplePopup::getPageName(), {2, 2});

} // namespace

bool UnitInfoSimplePopup::_validateCreationParam(Params& params) {
    // The journal hands the full record, the summon cards the bare view, the
    // reward cards the reward's unit.
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mMode = param.mode;
        mTier = param.tier;
        mUnitInfo = param.unit;
    } else if (params.holds<lib::UnitInfo>()) {
        mMode = 0;
        mUnitInfo = params.getValue<lib::UnitInfo>();
    } else if (params.holds<gameAPI::RewardItem::UnitInfo>()) {
        mMode = 0;
        mUnitInfo = lib::UnitInfo(params.getValue<gameAPI::RewardItem::UnitInfo>());
    } else {
        return false;
    }
    return true;
}

void UnitInfoSimplePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(glm::vec2(896.0f, 573.0f), false);
    paper->addChild(lib::card(mUnitInfo, true, 0.8f, glm::vec2(-281.0f, -10.0f)));
    ui_tools::clearParents();
}

} // namespace units_logic::ui
