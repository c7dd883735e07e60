#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
namespace {

// Where the card stands once it has flown in, and its scale there.
const glm::vec2 kCardPos{0.0f, 20.0f};
constexpr float kCardScale = 0.9f;

} // namespace

bool NewUnitPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mUnitInfo = param.unitInfo;
    mStartPos = param.startPos;
    mStartScale = param.startScale;
    mContentName = String("UnitCard");
    return true;
}

UIElement* NewUnitPopup::_createContent() {
    const lib::UnitInfo info = mUnitInfo;
    UIElement* card = lib::card(info, false, kCardScale, kCardPos, [info] {
        PopupPage::show(UnitInfoSimplePopup::getPageName(), Params(info), nullptr);
    });
    card->setZOrder(10);
    return card;
}

uint32_t NewUnitPopup::_getRarity() {
    return static_cast<uint32_t>(mUnitInfo.tier);
}

uint32_t NewUnitPopup::_getUnitType() {
    return static_cast<uint32_t>(gameAPI::Unit::getTypeByName(mUnitInfo.name));
}

uint32_t NewUnitPopup::_getFaction() {
    return static_cast<uint32_t>(gameAPI::Unit::getFactionByName(mUnitInfo.name));
}

String NewUnitPopup::_getTitle() {
    return String(ui_tools::localize("IDS_UNITS_NEW_UNIT_TITLE"));
}

String NewUnitPopup::_getName() {
    return String(localization_tool::getLocalizedName(mUnitInfo.name).c_str());
}

} // namespace units_logic::ui
