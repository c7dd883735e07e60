#include "sources/Features/ScientistsLogic/UI/Popups/NewScientistPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/ScientistsLogic/UI/Popups/SummonScientistsResultPopup.h"
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace scientists_logic::ui {
namespace {

// Where the card stands once it has flown in, and its scale there.
const glm::vec2 kCardPos{0.0f, 20.0f};
constexpr float kCardScale = 0.9f;

} // namespace

void registerPopups() {
    static PopupCreator<NewScientistPopup> newScientistPopup(NewScientistPopup::getPageName());
    registerResultPopup();
}

bool NewScientistPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mName = param.name;
    mStartPos = param.startPosition;
    mStartScale = param.startScale;
    mContentName = String("ScientistCard");
    return true;
}

UIElement* NewScientistPopup::_createContent() {
    UIElement* card = lib::card(mName, kCardPos, kCardScale);
    card->setZOrder(10);
    return card;
}

uint32_t NewScientistPopup::_getFaction() {
    return static_cast<uint32_t>(gameAPI::Scientist::getFaction(mName));
}

String NewScientistPopup::_getTitle() {
    return String(ui_tools::localize("IDS_SCIENTISTS_NEW_SCIENTIST_TITLE"));
}

String NewScientistPopup::_getName() {
    return String(localization_tool::getLocalizedName(mName).c_str());
}

} // namespace scientists_logic::ui
