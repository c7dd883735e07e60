#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"

#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"

namespace medal_logic::ui {
namespace {

PopupCreator<MedalInfoPopup> CreatorMedalInfoPopup(MedalInfoPopup::getPageName());
PopupCreator<SelectMedalPopup> CreatorSelectMedalPopup(SelectMedalPopup::getPageName());

} // namespace

void keepPopups() {}

} // namespace medal_logic::ui
