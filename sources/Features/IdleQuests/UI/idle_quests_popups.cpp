// The page creators of the idle quests popups, in a file of their own so that
// only the programs that ask for them link them.
#include "sources/Features/IdleQuests/UI/AutoFillToShopPopup.h"
#include "sources/Features/IdleQuests/UI/HelpIdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"

namespace idle_quests::ui {
namespace {

PopupCreator<IdleQuestsPopup> CreatorIdleQuestsPopup(IdleQuestsPopup::kPageName);
PopupCreator<StartIdleQuestPopup> CreatorStartIdleQuestPopup(StartIdleQuestPopup::kPageName);
PopupCreator<AutoFillToShopPopup> CreatorAutoFillToShopPopup(AutoFillToShopPopup::kPageName);
PopupCreator<HelpIdleQuestsPopup> CreatorHelpIdleQuestsPopup(HelpIdleQuestsPopup::kPageName);

} // namespace

void keepPopups() {
    (void)&CreatorIdleQuestsPopup;
    (void)&CreatorStartIdleQuestPopup;
    (void)&CreatorAutoFillToShopPopup;
    (void)&CreatorHelpIdleQuestsPopup;
}

} // namespace idle_quests::ui
