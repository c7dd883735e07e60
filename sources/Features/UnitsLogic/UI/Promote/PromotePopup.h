// The promote popup: the player picks a master unit or commander and the
// donors its rise needs, then hands both to the confirm popup. Main thread
// only; the page manager owns the popup, which owns the donor list it lends
// to the confirm popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library_item_window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class UIAffectorsWrapper;

namespace gameAPI {
class Unit;
class Commander;
} // namespace gameAPI

namespace units_logic::ui {

// Registers the popup's creator; later calls do nothing.
void registerPromotePopup();

class PromotePopup : public PopupPage, public PromotePopupParams {
public:
    enum class ItemState : int32_t {
        Free = 0,
        Master = 1,
        Donor = 2,
        Candidate = 3,
        LockedCandidate = 4,
        Unfit = 5,
        FreeAtMaxTier = 6,
        DonorAtMaxTier = 7,
        CandidateAtMaxTier = 8,
        UnfitAtMaxTier = 9,
        Unchanged = 10,
    };

    PromotePopup();
    ~PromotePopup() override;

    // ---- Popup slots
    void onPopupClosed(const std::string& name, const Params& params) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Academy"); }
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    // ---- The popup's own slots
    void onEvent(unsigned short id, void* param) override;
    virtual ItemState _onSelectItem(unsigned int uid);
    virtual bool _onPromote();
    virtual bool _onAutoPromote();
    virtual void _createHint();

    void _onSelectUCTab(lib::UCTabTypes tab);
    void _onSelectFilter(lib::UnitsFilterType filter);
    void _showEmptyNote(UIElement* scroller);
    void _onChangeMaster();
    ItemState _onSelectCommander(unsigned int uid);
    ItemState _getItemState(unsigned int uid) const;
    void _updateItem(unsigned int uid);

    // The uids of the matching units or commanders, sorted, appended.
    void collectUnitUids(const std::pair<gameAPI::Unit::Faction, gameAPI::Unit::Type>& filter,
                         std::vector<uint32_t>& uids);
    void collectCommanderUids(const std::pair<gameAPI::Unit::Faction, gameAPI::Unit::Type>& filter,
                              std::vector<uint32_t>& uids);

    lib::UCTabTypes getTab() const { return mTab; }
    lib::UnitsFilterType getFilter() const { return mFilter; }
    uint32_t getMasterUID() const { return mMasterUID; }
    const std::vector<uint32_t>& getDonorUIDs() const { return mDonorUIDs; }

    struct testing {
        // Lets the start hint's check run again, as in a new program run.
        static void resetHintCheck();
        // Rise availabilities and powers the sorts computed since the start.
        static uint64_t sortKeyComputations();
    };

protected:
    static void _applyItemState(UIElement* card, ItemState state);
    bool _selectMaster(unsigned int uid, ItemState& state);
    void _updateMasterCard();
    void _updateDonorCards();
    void _updateButton();
    void _updateNotifications();
    bool _canRise() const;
    void _showHelp();

private:
    UIElement* _paper() const;
    UIElement* _cardHolder(uint32_t uid, bool commander);
    // The grid's holder of entry `index`, at its cell.
    UIElement* _makeGridCard(size_t index);
    void _addDonorSeparator(UIElement* row);
    UIElement* _addPlaceholder(UIElement* row, UIElement* card, const char* hintKey);
    void _removeDonor(uint32_t uid);
    void _showCommanderWarning();
    void _startMasterPulse();
    void _stopMasterPulse();
    void _checkStartHint();
    void _endHint();
    // Whether `uid` is owned on the shown tab and can still rise.
    bool _canBeMaster(uint32_t uid) const;

    lib::UCTabTypes mTab = lib::UCTabTypes::Units;
    lib::UnitsFilterType mFilter = lib::UnitsFilterType::All;
    std::function<ItemState(uint32_t)> mItemState;
    uint32_t mMasterUID = 0;
    std::vector<uint32_t> mDonorUIDs;
    api::UnitRisingLogic::DonorsRequirement mUnitRequirement;
    commanders_logic::api::CommanderRisingLogic::RisingParams mCommanderRequirement;
    bool mShowHint = false;
    std::vector<UIElement*> mHintElements;
    std::vector<UIAffectorsWrapper*> mMasterEffects;
    // The master the parameter names, kept through the first tab selection.
    uint32_t mOfferedMaster = 0;
    // The grid's entries in order, commanders or units; only the holders near
    // the view exist.
    std::vector<uint32_t> mGridUids;
    bool mGridCommanders = false;
    ui_lib::scroller::ItemWindow mGrid;
};

} // namespace units_logic::ui
