#include "sources/Features/Tutorial/UI/Battle/BattlePageUnits_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_steps.h"

#include <utility>

namespace tutorial_logic::ui {

using namespace battle_steps;

BattlePageUnits_Tutorial::BattlePageUnits_Tutorial(KRUBattlePage_Tutorial* page)
    : BattlePageUnits(page), mOwner(page) {}

UIElement* BattlePageUnits_Tutorial::getTab(UCTabTypes tab) const {
    if (tab != UCTabTypes::Units && tab != UCTabTypes::Commanders) {
        TOLMAR_SOFT_ASSERT(!"Invalid "
                            "units_logic::ui::lib::UCTabTypes"
                            " enum value!!!");
        return nullptr;
    }
    return getUCTab(tab);
}

void BattlePageUnits_Tutorial::_selectUCTab(UCTabTypes tab) {
    BattlePageUnits::_selectUCTab(tab);
    mOwner->updateStrongestUnitHint();
    if (tab == UCTabTypes::Commanders && isAt(kSecondSelectCommandersTab))
        steps::step(kSecondHelperDialog4);
}

void BattlePageUnits_Tutorial::_onUnitCardTap(const gameAPI::EquippedUnitWithState* unit, bool fromTutorial) {
    BattlePageUnits::_onUnitCardTap(unit, fromTutorial);
    event::send<game_event::Id::TutorialUnitCardTapped>();
    mOwner->updateStrongestUnitHint();
}

bool BattlePageUnits_Tutorial::_onCommanderCardTap(std::shared_ptr<gameAPI::Commander> commander,
                                                   bool fromTutorial) {
    const bool changed = BattlePageUnits::_onCommanderCardTap(std::move(commander), fromTutorial);
    if (changed && isAt(kSecondSelectBomber))
        steps::step(kSecondBattleButton);
    return changed;
}

void BattlePageUnits_Tutorial::_setSlotUnit(battle::Team team, battle::api::BattleUnitSlot* slot,
                                            const gameAPI::EquippedUnitWithState* unit) {
    BattlePageUnits::_setSlotUnit(team, slot, unit);
    mOwner->updateStrongestUnitHint();
}

} // namespace tutorial_logic::ui
