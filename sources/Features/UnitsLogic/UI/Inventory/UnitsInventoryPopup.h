// The units inventory: the owner's units or commanders as a grid of cards
// under filter tabs, in their fixed orders, with the recommended units above
// the units grid, the amount and resources panels, and the list that the info
// popups above it step through. Main thread only; the page manager owns the
// popup. The grid is a dynamic list of rows: only the rows in view exist, so a
// build costs its order and one screen of cards at any length of the list.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_upgrades.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_quest_targets.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class UIPDynamicScroller;

namespace gameAPI {
class Unit;
class Commander;
} // namespace gameAPI

namespace units_logic::ui {

// Registers the popup's creator; later calls do nothing.
void registerInventoryPopup();

class UnitsInventoryPopup : public PopupPage, public UnitsInventoryList {
public:
    // What the close button does.
    enum CloseMode : int32_t { BeforeCampaignBattle = 0, BeforeFactionAttack = 1, PlainClose = 2 };

    struct Param {
        lib::UCTabTypes tab = lib::UCTabTypes::Units;
        int32_t closeMode = PlainClose;
        // The faction campaign's id at opening; carried, not read.
        int32_t campaignId = 0;
        int32_t missionId = 0;
    };

    UnitsInventoryPopup() = default;
    ~UnitsInventoryPopup() override = default;

    // ---- Page and popup slots
    // Followed to know when the quest markers may be placed.
    void setInputBlocked(bool blocked) override;
    void _onShow() override;
    bool _onUpdate(float step) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onShowAnimFinished() override;
    // Puts a hand on the card each target record names, scrolled to, then
    // places the element markers.
    bool _updateQuestsMarkers() override;
    using ParamTypes = PageParamTypes<lib::UCTabTypes, Param>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    // ---- The popup's own slots
    virtual void _onCloseButton();
    void onEvent(unsigned short id, void* param) override;
    virtual void _showUnitInfo(gameAPI::Unit* unit);
    virtual void _showCommanderInfo(gameAPI::Commander* commander);

    // Rebuilds the current top tab's list under `filter`; the scroll position
    // stays when the filter does.
    void _onSelectTab(lib::UnitsFilterType filter);
    void _showEmptyNote();
    void _onSelectUCTab(lib::UCTabTypes tab);
    void _updateResourcesPanel();
    void _updateSubjectsAmount();
    void _createCommandersFrame(const glm::vec2& size);

    // Where the sort orders take the powers from; the current power by default.
    void setPowerOf(UnitPowerOf units, CommanderPowerOf commanders);
    // Where the target records take the units' item lists from; the units
    // logic by default.
    void setWornListOf(lib::WornListOf listOf) { mWornListOf = std::move(listOf); }

    // The built card of `uid` (a recommended one or the grid's); null while
    // its row is out of view.
    UIElement* findCard(uint32_t uid) const;
    // The card of `uid`, its row scrolled into view first when it is out of
    // it; null when the list does not show `uid`.
    UIElement* revealCard(uint32_t uid);
    // How far the list's view lies below the list's top.
    float getScrollTop() const;
    // Moves the view to `top`, clamped to the list's length.
    void scrollListTo(float top);

    lib::UCTabTypes getTab() const { return mTab; }
    lib::UnitsFilterType getFilter() const { return mFilter; }
    bool isRecommendationsOn() const { return mRecommendationsOn; }
    int32_t getCloseMode() const { return mCloseMode; }

private:
    // What the last build shows; the list's items are made from it as they
    // come into view: the head (the recommended row, when shown) and then one
    // item per row of the grid.
    struct Grid {
        // The recommended row's uids in slot order, 0 for a slot without a unit.
        std::vector<uint32_t> slots;
        std::vector<uint32_t> uids;
        std::vector<uint32_t> upgrade;
        bool commanders = false;
        bool markers = false;
        int columns = 7;
        float scale = 1.0f;
    };
    // What a grid card of a unit shows beyond its uid; a rebuild keeps a
    // built card whose look stays.
    struct CardLook {
        gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
        gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
        uint32_t level = 0;
        bool upgrade = false;
        bool marker = false;
        float scale = 1.0f;
        int gameplay = 0;

        bool operator==(const CardLook&) const = default;
    };

    UIElement* _scroller() const;
    UIPDynamicScroller* _list() const;
    void _onRecommendationsSwitch();
    // The list's item `index`: the head, then the grid's rows.
    UIElement* _createItem(unsigned index);
    UIElement* _createHead();
    UIElement* _createRow(size_t row);
    // Elements of the recommended row, in slot order.
    std::vector<UIElement*> _createRecommendedRow();
    void _addRecommendedHeader(UIElement* head, const std::vector<UIElement*>& row);
    std::vector<uint32_t> _unitUids(lib::UnitsFilterType filter, const std::vector<uint32_t>& excluded) const;
    std::vector<uint32_t> _commanderUids(lib::UnitsFilterType filter) const;
    // The card element of `uid` with its card, a button that opens its info;
    // a spare card of the same look when there is one.
    UIElement* _createCardElem(uint32_t uid);
    CardLook _cardLook(const gameAPI::Unit& unit) const;
    // Takes the grid's built unit cards out of their rows as spares, before
    // the rows go; cards some ancestor hid, faded or disabled are left.
    void _spareBuiltCards();
    void _destroySpareCards();
    // The card that a target record names on the shown tab; 0 when none fits,
    // nullopt when the tab does not handle the record.
    std::optional<uint32_t> _targetUid(const lib::QuestTarget& target) const;
    // The list's geometry: its items' count, tops and heights, its length.
    size_t _rowCount() const;
    unsigned _itemCount() const;
    // The middle of the grid's first row.
    float _firstRowY() const;
    float _headHeight() const;
    float _itemTop(unsigned index) const;
    float _itemHeight(unsigned index) const;
    float _listHeight() const;
    float _viewHeight() const;
    // The item that holds `uid`'s card and the card's place (its middle) in
    // the list; nullopt when the list does not show `uid`.
    std::optional<std::pair<unsigned, float>> _placeOf(uint32_t uid) const;

    lib::UCTabTypes mTab = lib::UCTabTypes::Units;
    lib::UnitsFilterType mFilter = lib::UnitsFilterType::All;
    bool mMarkersPending = false;
    bool mRefreshPending = false;
    bool mRecommendationsOn = false;
    bool mInputLocked = false;
    int32_t mCloseMode = PlainClose;
    int32_t mMissionId = 0;
    UnitPowerOf mUnitPowerOf = [](const gameAPI::Unit& unit) { return currentPower(unit); };
    CommanderPowerOf mCommanderPowerOf = [](const gameAPI::Commander& commander) {
        return currentPower(commander);
    };
    lib::WornListOf mWornListOf = lib::wornList;
    Grid mGrid;
    UnitsUpgrades mUpgrades;
    // The look of each unit card built since the last build, by uid, and the
    // cards a build may take again, only while it runs.
    std::map<uint32_t, CardLook> mCardLooks;
    std::map<uint32_t, UIElement*> mSpareCards;
    // The list has no items before the first build.
    bool mListBuilt = false;
};

} // namespace units_logic::ui
