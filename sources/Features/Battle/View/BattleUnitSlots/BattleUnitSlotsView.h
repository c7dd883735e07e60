// The grid of unit slots of both teams on the battlefield before a battle
// starts: a marker per slot, tinted by its unit's rarity, numbered on the
// player's side, highlighted on demand and hit-tested for drops. Main thread
// only; the slot elements belong to the UI tree under the parent, the slots
// to the battlefield.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

class UIAffectorsWrapper;
class UIElement;

namespace battle::api {
class BattleUnitSlot;
}

namespace battle::view {

class BattlefieldView;

class BattleUnitSlotsView {
public:
    // The glow of a slot in highlight state 2.
    static constexpr float kGlowWidth = 487.49997f;
    static constexpr float kGlowHeight = 227.49998f;
    // How far right of the screen's middle a dragged unit still finds a slot.
    static constexpr float kDragReach = 200.0f;

    explicit BattleUnitSlotsView(UIElement* parent);
    virtual ~BattleUnitSlotsView();
    BattleUnitSlotsView(const BattleUnitSlotsView&) = delete;
    BattleUnitSlotsView& operator=(const BattleUnitSlotsView&) = delete;

    // Builds team 0's elements, then team 1's, and rescales the view.
    void init(bool showNumbers, const std::vector<api::BattleUnitSlot>& left,
              const std::vector<api::BattleUnitSlot>& right, BattlefieldView* view);
    // The child "Slot_<team>_<index>" of the parent, or null.
    UIElement* getSlotElement(int team, int index) const;
    // The slot under a screen point, or null; see the page rules in the source.
    api::BattleUnitSlot* findSlot(const glm::vec2& point, bool drag) const;
    // Drops every glow and shows the slots' units and highlights.
    void refresh();
    // 1 highlighted, 2 highlighted with a glow; shown on the next refresh.
    void setHighlight(const api::BattleUnitSlot* slot, int state);
    // No slot element is left and hit tests find nothing.
    void clear();

private:
    void _build(int team, bool showNumbers, const std::vector<api::BattleUnitSlot>& slots);
    void _refresh(int team);
    void _dropGlows();

    UIElement* mParent;
    std::map<String, UIAffectorsWrapper*> mGlows;
    std::map<const api::BattleUnitSlot*, int> mHighlights;
    std::vector<UIElement*> mElements[2];
    bool mCleared = false;
};

} // namespace battle::view
