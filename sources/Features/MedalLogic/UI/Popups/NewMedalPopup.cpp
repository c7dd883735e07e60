#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace medal_logic::ui {
namespace {

// Where the card stands once it has flown in, and its scale there.
const glm::vec2 kCardPos{0.0f, 20.0f};
constexpr float kCardScale = 0.9f;

} // namespace

bool NewMedalPopup::_validateCreationParam(Params& params) {
    mContentName = String("MedalCard");
    if (!params.holds<PopupParam>())
        return true;
    const PopupParam& param = params.getValue<PopupParam>();
    mInfo = param.info;
    mStartPos = param.startPos;
    mStartScale = param.startScale;
    return true;
}

UIElement* NewMedalPopup::_createContent() {
    UIElement* card = lib::card(mInfo, false, false, kCardPos, 1, kCardScale);
    if (!card)
        return nullptr;
    card->setZOrder(10);
    // The info popup opens above this one, at grade 0 of the medal.
    const gameAPI::Medal::Info info(mInfo.type, mInfo.tier, 0, 0);
    card->getProp<UIPButton>()->setClickCallback(
        [info] { PopupPage::show(MedalInfoPopup::getPageName(), UniParam<1024u>(info), nullptr); });
    return card;
}

uint32_t NewMedalPopup::_getRarity() {
    return equip_logic::ui::lib::getUnitTier(lib::toEquipTier(mInfo.tier));
}

uint32_t NewMedalPopup::_getUnitType() {
    return static_cast<uint32_t>(gameAPI::Medal::getUnitType(mInfo.type));
}

uint32_t NewMedalPopup::_getFaction() {
    return static_cast<uint32_t>(mInfo.faction);
}

String NewMedalPopup::_getTitle() {
    return String(ui_tools::localize("IDS_MEDALS_NEW_MEDAL_TITLE"));
}

String NewMedalPopup::_getName() {
    static std::string name;
    name = localization_tool::getLocalizedName(mInfo.type);
    return String(name.c_str());
}

} // namespace medal_logic::ui
