#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"

#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace commanders_logic::ui {
namespace {

// Where the card stands once it has flown in, and its scale there.
const glm::vec2 kCardPos{0.0f, 20.0f};
constexpr float kCardScale = 0.9f;

} // namespace

void registerPopups() {
    static PopupCreator<NewCommanderPopup> newCommanderPopup(NewCommanderPopup::getPageName());
    registerLevelUpPopup();
    registerInfoPopup();
    registerEnemyInfoPopup();
}

bool NewCommanderPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mInfo = param.info;
    mStartPos = param.startPosition;
    mStartScale = param.startScale;
    mContentName = String("CommanderCard");
    return true;
}

UIElement* NewCommanderPopup::_createContent() {
    UIElement* card = lib::_card(mInfo, false, kCardPos, kCardScale);
    card->setZOrder(10);
    return card;
}

uint32_t NewCommanderPopup::_getRarity() {
    return static_cast<uint32_t>(mInfo.tier);
}

uint32_t NewCommanderPopup::_getUnitType() {
    return static_cast<uint32_t>(gameAPI::Commander::getSpecialization(mInfo.name));
}

uint32_t NewCommanderPopup::_getFaction() {
    return static_cast<uint32_t>(gameAPI::Commander::getFactionByName(mInfo.name));
}

String NewCommanderPopup::_getTitle() {
    return String(ui_tools::localize("IDS_UNITS_NEW_COMMANDER_TITLE"));
}

String NewCommanderPopup::_getName() {
    return String(localization_tool::getLocalizedName(mInfo.name).c_str());
}

} // namespace commanders_logic::ui
