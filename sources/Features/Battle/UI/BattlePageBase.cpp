#include "sources/Features/Battle/UI/BattlePageBase.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <utility>

namespace battle::ui {

namespace {

bool canRestartBattle(uint32_t& neededVipLevel) {
    neededVipLevel = 0;
    gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    return feature && feature->canRestartBattle(&neededVipLevel);
}

} // namespace

BattlePageBase::~BattlePageBase() = default;

bool BattlePageBase::_onDragInput(InputEvent& /*touch*/) {
    return false;
}

void BattlePageBase::_onArmyChanged(battle::Team /*team*/) {}

bool BattlePageBase::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* /*unit*/) {
    return true;
}

int BattlePageBase::_getCardGestureMode() {
    return 2;
}

std::vector<UIElement*> BattlePageBase::_collectHUDElements() {
    updateForceInputEventElements();
    std::vector<UIElement*> elements;
    for (const ForceInputEventElement& entry : getForceInputEventElements())
        elements.push_back(entry.element);
    return elements;
}

void BattlePageBase::onPopupClosed(const std::string& name, const Params& /*result*/) {
    if (name != BattlePausePopup::kPageName && name != "BattleAurasPopup")
        return;
    if (api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        battlefield->setPaused(false);
}

bool BattlePageBase::_mayRestart() {
    uint32_t neededVipLevel = 0;
    if (canRestartBattle(neededVipLevel))
        return true;
    if (neededVipLevel != 0)
        InGameNotification::show(
            ui_tools::localizeWithParams("IDS_BATTLE_DEBRIEFING_NECESSARY_VIP_LEVEL",
                                         {{"&level", std::to_string(neededVipLevel), nullptr}})
                .c_str());
    return false;
}

void BattlePageBase::_showPausePopup(std::function<void()> quit, std::function<void()> restart) {
    uint32_t neededVipLevel = 0;
    BattlePausePopup::PopupBattleParam param;
    param.quit = std::move(quit);
    param.restart = std::move(restart);
    param.restartDisabled = !canRestartBattle(neededVipLevel);
    api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (battlefield)
        battlefield->setPaused(true);
    if (!PopupPage::show(BattlePausePopup::kPageName, Params(param), this) && battlefield)
        battlefield->setPaused(false);
}

} // namespace battle::ui
