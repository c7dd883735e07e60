#include "sources/Features/Battle/UI/Popup/battle_popups.h"

#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleHelpPopup.h"
#include "sources/Features/Battle/UI/Popup/battle_test_popups.h"

namespace battle::ui {

// Each defined beside its popup's creator.
void registerBattlePausePopup();
void registerBattleAurasPopup();
void registerBattleDebriefingDefeatPopup();
void registerKRUBattleInfoPopup_Test();
void registerKRUBattleFormationsPopup();

void registerBattlePopups() {
    registerBattlePausePopup();
    registerBattleAurasPopup();
    registerBattleDebriefingDefeatPopup();
    registerKRUBattleInfoPopup_Test();
    registerKRUBattleFormationsPopup();
    registerDebriefingVictoryPopup();
    registerArmyPopup();
    registerHelpPopup();
    registerBattleTestPopups();
}

} // namespace battle::ui
