// The page creators of the programme popup and the points purchase, in a
// file of their own so that only the programs that ask for them link them.
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Quests/UI/BattlePassBuyPointsPopup.h"

namespace quests::ui {
namespace {

PopupCreator<BattlePassAndTempQuestsPopup>
    CreatorBattlePassAndTempQuestsPopup(BattlePassAndTempQuestsPopup::kPageName);
PopupCreator<BattlePassBuyPointsPopup> CreatorBattlePassBuyPointsPopup(BattlePassBuyPointsPopup::kPageName);

} // namespace

void keepBattlePassPopups() {
    (void)&CreatorBattlePassAndTempQuestsPopup;
    (void)&CreatorBattlePassBuyPointsPopup;
}

} // namespace quests::ui
