#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"

#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SelectMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalByRandomSetPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalBySetPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"

namespace medal_logic::ui {
void registerPopups() {
    static PopupCreator<MedalInfoPopup> medalInfoPopup(MedalInfoPopup::getPageName());
    static PopupCreator<NewMedalPopup> newMedalPopup(NewMedalPopup::getPageName());
    static PopupCreator<SelectMedalPopup> selectMedalPopup(SelectMedalPopup::getPageName());
    static PopupCreator<SummonMedalBySetPopup> summonMedalBySetPopup(SummonMedalBySetPopup::getPageName());
    static PopupCreator<SummonMedalByRandomSetPopup> summonMedalByRandomSetPopup(
        SummonMedalByRandomSetPopup::getPageName());
    static PopupCreator<UpgradeMedalPopup> upgradeMedalPopup(UpgradeMedalPopup::getPageName(), {2, 2});
}

} // namespace medal_logic::ui
