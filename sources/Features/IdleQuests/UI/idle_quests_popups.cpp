// The page creators of the idle quests popups, in a file of their own so that
// only the programs that ask for them link them.
#include "sources/Features/IdleQuests/UI/AutoFillToShopPopup.h"
#include "sources/Features/IdleQuests/UI/HelpIdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"

namespace idle_quests::ui {
void registerPopups() {
    static PopupCreator<IdleQuestsPopup> idleQuestsPopup(IdleQuestsPopup::kPageName);
    static PopupCreator<StartIdleQuestPopup> startIdleQuestPopup(StartIdleQuestPopup::kPageName);
    static PopupCreator<AutoFillToShopPopup> autoFillToShopPopup(AutoFillToShopPopup::kPageName);
    static PopupCreator<HelpIdleQuestsPopup> helpIdleQuestsPopup(HelpIdleQuestsPopup::kPageName);
}

} // namespace idle_quests::ui
