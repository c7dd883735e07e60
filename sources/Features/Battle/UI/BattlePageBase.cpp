#include "sources/Features/Battle/UI/BattlePageBase.h"

namespace battle::ui {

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

} // namespace battle::ui
