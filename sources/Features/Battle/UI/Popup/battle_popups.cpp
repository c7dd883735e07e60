#include "sources/Features/Battle/UI/Popup/battle_popups.h"

#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"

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
    keepDebriefingVictoryPopup();
    keepArmyPopup();
    keepHelpPopup();
}

} // namespace battle::ui
