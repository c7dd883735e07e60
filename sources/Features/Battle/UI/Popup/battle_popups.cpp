#include "sources/Features/Battle/UI/Popup/battle_popups.h"

namespace battle::ui {

// Each defined beside its popup's creator.
void keepBattlePausePopup();
void keepBattleAurasPopup();
void keepBattleDebriefingDefeatPopup();
void keepKRUBattleInfoPopup_Test();
void keepKRUBattleFormationsPopup();

void keepBattlePopups() {
    keepBattlePausePopup();
    keepBattleAurasPopup();
    keepBattleDebriefingDefeatPopup();
    keepKRUBattleInfoPopup_Test();
    keepKRUBattleFormationsPopup();
}

} // namespace battle::ui
