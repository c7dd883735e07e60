#include "sources/Features/Tutorial/UI/Battle/KRUBattleCommandersUI_Tutorial.h"

#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"

#include <algorithm>

namespace tutorial_logic::ui {

using namespace battle_steps;
using battle::api::CommanderOrders;
using OrderState = CommanderOrders::OrderState;

KRUBattleCommandersUI_Tutorial::KRUBattleCommandersUI_Tutorial(BasePage* page)
    : KRUBattleCommandersUI(page) {}

void KRUBattleCommandersUI_Tutorial::createBattleHUD(const gameAPI::Squad* squad) {
    KRUBattleCommandersUI::createBattleHUD(squad);
    battle::api::CommanderOrdersManager* manager = _getOrdersManager();
    if (!manager)
        return;
    for (const battle::Team team : {battle::Team::Left, battle::Team::Right}) {
        const std::weak_ptr<const int> alive = mAlive;
        manager->addOrderListener(team, [alive, team](OrderState state, const gameAPI::Commander*,
                                                      const CommanderOrders::Positions*) {
            if (!alive.expired() && state == OrderState::Used)
                _onOrderStarted(team);
        });
    }
}

void KRUBattleCommandersUI_Tutorial::_onOrderStarted(battle::Team team) {
    if (team == battle::Team::Right) {
        if (isAt(kBossWaitForEnemyOrder))
            steps::step(kBossHighlightEnemyOrder);
        return;
    }
    // Each check reads the step as the one before left it.
    if (isAt(kSecondBomberAction))
        steps::step(kSecondBattleRuns);
    if (isAt(kThirdHealingAction))
        steps::step(kThirdWaitForBomber);
    if (isAt(kThirdBomberAction))
        steps::step(kThirdBattleRuns);
}

UIElement* KRUBattleCommandersUI_Tutorial::getOrderCard(gameAPI::AbilityType order) const {
    const std::vector<CommanderInfo>& infos = getCommanderInfos();
    const auto found = std::find_if(infos.begin(), infos.end(),
                                    [order](const CommanderInfo& info) { return info.abilityType == order; });
    return found == infos.end() ? nullptr : found->card;
}

bool KRUBattleCommandersUI_Tutorial::isOrderReady(gameAPI::AbilityType order) const {
    const std::vector<CommanderInfo>& infos = getCommanderInfos();
    return std::any_of(infos.begin(), infos.end(), [order](const CommanderInfo& info) {
        return info.abilityType == order && info.isReady;
    });
}

UIElement* KRUBattleCommandersUI_Tutorial::getFirstEnemyCommanderCard() const {
    const std::vector<EnemyCommanderInfo>& enemies = getEnemyCommanderInfos();
    return enemies.empty() ? nullptr : enemies.front().card;
}

} // namespace tutorial_logic::ui
