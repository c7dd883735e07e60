#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

namespace tutorial_logic::ui {

using namespace battle_steps;

std::vector<String> QORBattlePage_Tutorial::getRequiredPacks() {
    return page_parts::packsForNewPlayer(QORBattlePage::getRequiredPacks());
}

UIElement* QORBattlePage_Tutorial::getStartButton() {
    return page_parts::revealStartButton(getRoot(), "__content.StartBtn");
}

UIElement* QORBattlePage_Tutorial::getFirstOrderCard() const {
    battle::ui::QORUnitsSpawnUI* spawn = getUnitsSpawnUI();
    return spawn ? spawn->getFirstUnitElem() : nullptr;
}

void QORBattlePage_Tutorial::onCreateUnit(battle::api::BattleUnit& unit, int slotIndex) {
    QORBattlePage::onCreateUnit(unit, slotIndex);
    if (mBeforeBattleHUDCreated && unit.getTeam() == battle::Team::Left)
        steps::tryStep(kQORSecondUnit);
}

void QORBattlePage_Tutorial::_onShow() {
    QORBattlePage::_onShow();
    page_parts::addFakeButton(getRoot());
}

void QORBattlePage_Tutorial::_createBeforeBattleHUD() {
    QORBattlePage::_createBeforeBattleHUD();
    mBeforeBattleHUDCreated = true;
    steps::step(kQORWaitAnim);
}

void QORBattlePage_Tutorial::_createBattleHUD() {
    QORBattlePage::_createBattleHUD();
    const GlobalStepType global = steps::getGlobalStep();
    if (global <= kFourthBattle || global == kBossBattle)
        page_parts::hideContentControls(getRoot(), {"PauseBtn"});
    steps::step(kQORBattle);
}

void QORBattlePage_Tutorial::_onShowHUDFinished() {
    steps::step(kQORBattleButton);
}

void QORBattlePage_Tutorial::_onBattleStartFinished() {
    steps::tryStep(kQORSpawn);
}

void QORBattlePage_Tutorial::_startBattle() {
    QORBattlePage::_startBattle();
    steps::step(kQORBattleLoading);
}

void registerQORBattlePage_Tutorial() {
    static page_parts::VariantCreator<QORBattlePage_Tutorial> creator;
}

} // namespace tutorial_logic::ui
