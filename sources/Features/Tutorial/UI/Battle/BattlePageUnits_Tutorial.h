// The tutorial's form of the KRU before-battle army panel: the panel as it
// is, with the lessons' step requests when the player opens the commanders
// tab or picks a commander, and the sandbox hint refreshed after every change
// of the cards. Main thread only; the tutorial's KRU page owns the panel.
#pragma once

#include "sources/Features/Battle/UI/BattlePageUnits.h"

namespace tutorial_logic::ui {

class KRUBattlePage_Tutorial;

class BattlePageUnits_Tutorial : public battle::ui::BattlePageUnits {
public:
    explicit BattlePageUnits_Tutorial(KRUBattlePage_Tutorial* page);

    // The tab's button; none when the panel has no such tab (a player without
    // commanders), and none after a report for a value that is no tab.
    UIElement* getTab(UCTabTypes tab) const;

    void _selectUCTab(UCTabTypes tab) override;
    void _onUnitCardTap(const gameAPI::EquippedUnitWithState* unit, bool fromTutorial) override;
    bool _onCommanderCardTap(std::shared_ptr<gameAPI::Commander> commander, bool fromTutorial) override;
    void _setSlotUnit(battle::Team team, battle::api::BattleUnitSlot* slot,
                      const gameAPI::EquippedUnitWithState* unit) override;

private:
    KRUBattlePage_Tutorial* mOwner;
};

} // namespace tutorial_logic::ui
