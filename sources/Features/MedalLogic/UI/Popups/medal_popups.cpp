#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"

#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalByRandomSetPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalBySetPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"

namespace medal_logic::ui {
namespace {

PopupCreator<MedalInfoPopup> CreatorMedalInfoPopup(MedalInfoPopup::getPageName());
PopupCreator<NewMedalPopup> CreatorNewMedalPopup(NewMedalPopup::getPageName());
PopupCreator<SelectMedalPopup> CreatorSelectMedalPopup(SelectMedalPopup::getPageName());
PopupCreator<SummonMedalBySetPopup> CreatorSummonMedalBySetPopup(SummonMedalBySetPopup::getPageName());
PopupCreator<SummonMedalByRandomSetPopup>
    CreatorSummonMedalByRandomSetPopup(SummonMedalByRandomSetPopup::getPageName());
PopupCreator<UpgradeMedalPopup> CreatorUpgradeMedalPopup(UpgradeMedalPopup::getPageName(), {2, 2});

} // namespace

void keepPopups() {}

} // namespace medal_logic::ui
