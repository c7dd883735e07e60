// The units inventory: the owner's units or commanders as a grid of cards
// under filter tabs, in their fixed orders, with the recommended units above
// the units grid, the amount and resources panels, and the list that the info
// popups above it step through. Main thread only; the page manager owns the
// popup, and cards are built as they first come on screen.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_quest_targets.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
    void _onSelectUCTab(lib::UCTabTypes tab);
    void _updateResourcesPanel();
    void _updateSubjectsAmount();
    void _createCommandersFrame(const glm::vec2& size);

    // Where the sort orders take the powers from; the current power by default.
    void setPowerOf(UnitPowerOf units, CommanderPowerOf commanders);
    // Where the target records take the units' item lists from; the units
    // logic by default.
    void setWornListOf(lib::WornListOf listOf) { mWornListOf = std::move(listOf); }

    lib::UCTabTypes getTab() const { return mTab; }
    lib::UnitsFilterType getFilter() const { return mFilter; }
    bool isRecommendationsOn() const { return mRecommendationsOn; }
    int32_t getCloseMode() const { return mCloseMode; }

private:
    UIElement* _scroller() const;
    void _onRecommendationsSwitch();
    // Elements of the recommended row, in slot order; fills `mShownUids`.
    std::vector<UIElement*> _createRecommendedRow(const std::vector<uint32_t>& upgradeUids);
    void _addRecommendedHeader(UIElement* scroller, const std::vector<UIElement*>& row);
    std::vector<UIElement*> _createUnitCards(lib::UnitsFilterType filter, float scale, bool withMarkers,
                                             const std::vector<uint32_t>& excluded);
    std::vector<UIElement*> _createCommanderCards(lib::UnitsFilterType filter);
    // The empty card element of `uid`, a button that opens its info.
    UIElement* _createCardElem(uint32_t uid, float scale, bool commander);
    // The card a target record names on the shown tab; 0 when none fits,
    // nullopt when the tab does not handle the record.
    std::optional<uint32_t> _targetUid(const lib::QuestTarget& target) const;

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
};

} // namespace units_logic::ui
