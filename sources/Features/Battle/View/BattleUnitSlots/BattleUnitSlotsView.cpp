#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"

namespace battle::view {

BattleUnitSlotsView::BattleUnitSlotsView(UIElement* /*parent*/) {}

BattleUnitSlotsView::~BattleUnitSlotsView() = default;

} // namespace battle::view
