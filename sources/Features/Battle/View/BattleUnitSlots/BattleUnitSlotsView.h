// The grid of unit slots of both teams on the battlefield before a battle
// starts: a marker per slot, tinted by its unit's rarity, numbered on the
// player's side, highlighted on demand and hit-tested for drops. Main thread
// only; the slot elements belong to the UI tree under the parent.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"


class UIElement;

namespace battle::view {

class BattleUnitSlotsView {
public:
    explicit BattleUnitSlotsView(UIElement* parent);
    virtual ~BattleUnitSlotsView();
    BattleUnitSlotsView(const BattleUnitSlotsView&) = delete;
    BattleUnitSlotsView& operator=(const BattleUnitSlotsView&) = delete;
};

} // namespace battle::view
