// The page creators of the programme popup and the points purchase, in a
// file of their own so that only the programs that ask for them link them.
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Quests/UI/BattlePassBuyPointsPopup.h"

namespace quests::ui {
void registerBattlePassPopups() {
    static PopupCreator<BattlePassAndTempQuestsPopup> battlePassAndTempQuestsPopup(
        BattlePassAndTempQuestsPopup::kPageName);
    static PopupCreator<BattlePassBuyPointsPopup> battlePassBuyPointsPopup(
        BattlePassBuyPointsPopup::kPageName);
}

} // namespace quests::ui
