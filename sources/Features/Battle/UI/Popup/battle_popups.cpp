#include "sources/Features/Battle/UI/Popup/battle_popups.h"

namespace battle::ui {

// Each defined beside its popup's creator.
void keepBattlePausePopup();
void keepBattleAurasPopup();
void keepBattleDebriefingDefeatPopup();

void keepBattlePopups() {
    keepBattlePausePopup();
    keepBattleAurasPopup();
    keepBattleDebriefingDefeatPopup();
}

} // namespace battle::ui
