// The tutorial's form of the KRU battle HUD's commanders strip: the strip as
// it is, with the lessons' step requests when the player's or the enemy's
// order starts, and the order cards the lessons point at. Main thread only;
// the tutorial's KRU page owns the strip.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"

#include <memory>

namespace tutorial_logic::ui {

class KRUBattleCommandersUI_Tutorial : public battle::ui::KRUBattleCommandersUI {
public:
    explicit KRUBattleCommandersUI_Tutorial(BasePage* page);

    // After the strip's own order listeners, one per team that hears an
    // order start; they outlive nothing (a token of this strip).
    void createBattleHUD(const gameAPI::Squad* squad) override;

    // The card of the player's first commander giving that order; none.
    UIElement* getOrderCard(gameAPI::AbilityType order) const;
    // A commander giving that order has it ready.
    bool isOrderReady(gameAPI::AbilityType order) const;
    // The card of the first enemy commander the strip shows; none.
    UIElement* getFirstEnemyCommanderCard() const;

private:
    static void _onOrderStarted(battle::Team team);

    std::shared_ptr<const int> mAlive = std::make_shared<const int>(0);
};

} // namespace tutorial_logic::ui
