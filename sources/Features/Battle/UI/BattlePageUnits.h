// The before-battle army panel of the battle pages: the units and commanders
// tabs, the unit filter tabs, the sorted card strip with its markers, the KRU
// commander slots, the taps and long presses that fill or empty the
// battlefield's slots, and the drag of placed squads between slots.
// Main thread only; the page owns the panel, the panel's elements belong to
// the page's tree, the drag copies to the panel.
//
// Index: panel, layout, tabs and commander slots (BattlePageUnits.cpp); card
// strip (BattlePageUnits_cards.cpp); selection rules
// (BattlePageUnits_selection.cpp); squad drag (BattlePageUnits_drag.cpp).
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library_item_window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class UIElement;
struct InputEvent;

namespace battle::api {
class BattleUnitSlot;
}
namespace battle::view {
class SquadView;
}

namespace battle::ui {

class BattlePageBase;

class BattlePageUnits {
public:
    using UCTabTypes = units_logic::ui::lib::UCTabTypes;
    using UnitsFilterType = units_logic::ui::lib::UnitsFilterType;
    using UnitList = std::vector<const gameAPI::EquippedUnitWithState*>;
    using CommanderList = std::vector<std::shared_ptr<gameAPI::Commander>>;

    // The card strip's geometry and the long press of the VYX cards.
    static constexpr float kCardScale = 0.36f;
    static constexpr float kFirstCardX = 10.0f;
    static constexpr float kCardPitch = 106.0f;
    static constexpr float kLongPress = 0.75f;

    explicit BattlePageUnits(BattlePageBase* page);
    virtual ~BattlePageUnits();
    BattlePageUnits(const BattlePageUnits&) = delete;
    BattlePageUnits& operator=(const BattlePageUnits&) = delete;

    // Builds the panel under the page's "__content" and fills the strip;
    // once per page, with the battlefield made.
    void createBeforeBattleHUD();
    void updateCommanderSlots();
    // False when the panel consumed the touch.
    bool onInput(InputEvent& touch);
    // The VYX long press.
    void update(float dt);

    // ---- Virtual operations, in the order the tutorial's panel overrides them
    virtual void _selectUCTab(UCTabTypes tab);
    virtual void _onBattleStarted();
    virtual void _onUnitCardTap(const gameAPI::EquippedUnitWithState* unit, bool fromTutorial);
    virtual bool _onCommanderCardTap(std::shared_ptr<gameAPI::Commander> commander, bool fromTutorial);
    virtual void _setSlotUnit(battle::Team team, api::BattleUnitSlot* slot,
                              const gameAPI::EquippedUnitWithState* unit);

    // ---- The card strip: only the cards near the view exist, made as they
    // scroll in and released as they scroll out.
    void _fillCards(UnitsFilterType filter);
    void _updateMarkers();
    void _updateNotifications();
    // The squad's units the filter keeps (barricades too), placed ones first,
    // then by power; each power looked up once.
    UnitList _filteredUnits(UnitsFilterType filter) const;
    CommanderList _filteredCommanders(UnitsFilterType filter) const;

    BattlePageBase* getPage() const { return mPage; }
    UCTabTypes getCurrentTab() const { return UCTabTypes(mCurrentTab); }
    UnitsFilterType getCurrentFilter() const { return UnitsFilterType(mCurrentFilter); }
    UIElement* getUCTab(UCTabTypes tab) const;
    const std::vector<UIElement*>& getMarkers() const { return mMarkers; }

    // Shows a squad view standing at a battlefield point, as a drag moves it.
    static void _moveSquad(view::SquadView& squad, const glm::vec2& fieldPoint);

protected:
    std::vector<UIElement*> mMarkers;
    int32_t mCurrentTab = 0;
    int32_t mCurrentFilter = 0;
    UIElement* mFilterTabs[int(UnitsFilterType::Num)] = {};
    UIElement* mUCTabs[2] = {};

private:
    // ---- Panel
    UIElement* _content() const;
    UIElement* _scroller() const;
    void _layout(UIElement* units);
    void _fitScroller();
    void _createUCTabs(UIElement* units);
    void _createUnitTabs(UIElement* units);
    void _updateCommanderSlots();
    void _onCommanderSlotTap(std::shared_ptr<gameAPI::Commander> commander);
    void _switchToTab(UCTabTypes tab);

    // ---- Cards
    // What the placed units or commanders of the current tab show on the
    // strip's cards.
    struct Placed;
    Placed _placed() const;
    UIElement* _makeCard(size_t index, float x);
    void _releaseCard(UIElement* card);
    void _styleCard(size_t index, UIElement* card, const Placed& placed) const;
    void _styleRecommendMarker(UIElement* marker, bool needed) const;
    UIElement* _createUnitCard(const gameAPI::EquippedUnitWithState* unit, const glm::vec2& pos);
    UIElement* _createCommanderCard(std::shared_ptr<gameAPI::Commander> commander, const glm::vec2& pos);
    UIElement* _cardContainer(uint32_t uid, UIElement* card, const glm::vec2& pos);
    void _updateCounterBackgrounds(UIElement* card, const gameAPI::EquippedUnitWithState* unit) const;
    void _addRecommendMarker(UIElement* card, const gameAPI::EquippedUnitWithState* unit);
    bool _needsChoice(int32_t tab) const;
    bool _isPlaced(const gameAPI::EquippedUnitWithState& unit) const;
    // The player took the unit out here, and it could go back: neither it
    // nor one of its kind stands in a slot, and a slot is free.
    bool _isTakenOut(const gameAPI::EquippedUnitWithState& unit) const;
    void _noteTakenOut(uint32_t uid, bool out);

    // ---- Selection
    bool _onUnitCardEvent(const gameAPI::EquippedUnitWithState* unit, unsigned propType, unsigned code,
                          uint64_t param);
    bool _onCommanderCardEvent(const std::shared_ptr<gameAPI::Commander>& commander, unsigned code,
                               uint64_t param);
    void _makeRoomForType(const gameAPI::EquippedUnitWithState& unit);

    // ---- Squad drag
    bool _onDragMove(InputEvent& touch);
    void _onDragEnd(InputEvent* touch);
    void _undoHover();
    view::SquadView* _squadViewOf(const api::BattleUnitSlot* slot) const;
    view::SquadView* _copySquad(const view::SquadView& squad) const;
    static void _refreshSlots();
    void _afterTeamChange();

    // Squad drag state; the second component of mCardShift keeps the drag's
    // vertical offset while a squad is held.
    view::SquadView* mDragCopy = nullptr;
    glm::vec2 mCardShift{0.0f};
    glm::vec2 mDragStart{0.0f};
    api::BattleUnitSlot* mHoverSlot = nullptr;
    view::SquadView* mHoverView = nullptr;
    view::SquadView* mHoverCopy = nullptr;
    BattlePageBase* mPage;
    api::BattleUnitSlot* mDropSlot = nullptr;
    api::BattleUnitSlot* mDragSource = nullptr;
    bool mDragStarted = false;
    UIElement* mCommanderSlots = nullptr;
    bool mShowCommanders = false;
    const gameAPI::EquippedUnitWithState* mPressedUnit = nullptr;
    float mPressTime = 0.0f;
    bool mVYXLayout = false;
    // The strip's run, in order: the units tab's units without barricades,
    // or the commanders tab's commanders; card i stands for entry i.
    UnitList mStripUnits;
    CommanderList mStripCommanders;
    // Uids of the units the player took out of their slots on this panel.
    std::vector<uint32_t> mTakenOut;
    ui_lib::scroller::ItemWindow mCards;
};

namespace testing {
// The unit and commander power look-ups the strip's sorts made so far.
uint64_t powerLookups();
} // namespace testing

} // namespace battle::ui
