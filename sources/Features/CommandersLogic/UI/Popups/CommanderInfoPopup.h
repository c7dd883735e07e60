// One of the player's commanders to work on: card, order, attributes with the
// next level's values, power, level-up price and button (tap or hold to
// repeat), lock and reset tabs, and arrows through the inventory list below.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/library/ui_library_level_up.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UIAffectorsWrapper;

namespace gameAPI {
class Commander;
} // namespace gameAPI

namespace units_logic::ui {
class UnitsInventoryList;
} // namespace units_logic::ui

namespace commanders_logic::ui {

class CommanderInfoPopup : public PopupPage {
public:
    // Seconds a press waits before it repeats, and between repeats.
    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kRepeatPeriod = 0.2f;
    // Repeats of one hold before the max hint may show, and the affordable
    // levels it needs.
    static constexpr int kRepeatsBeforeHint = 5;
    static constexpr uint32_t kLevelsForHint = 10;

    static const char* getPageName() { return "CommanderInfoPopup"; }

    CommanderInfoPopup() = default;
    // Ends the effect's wrappers when the popup goes without closing.
    ~CommanderInfoPopup() override;
    CommanderInfoPopup(const CommanderInfoPopup&) = delete;
    CommanderInfoPopup& operator=(const CommanderInfoPopup&) = delete;

    using ParamTypes = PageParamTypes<gameAPI::Commander*, std::shared_ptr<gameAPI::Commander>>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    bool _onUpdate(float step) override;
    bool _processInputEvent(InputEvent& touch) override;
    void _onShowAnimFinished() override;
    void _onClose() override;

    virtual void _startHold();
    // A stop with `noTap` false levels up once when the press has not yet.
    virtual void _stopHold(bool noTap);
    virtual void _updateButtons();
    virtual bool _listensCommanderEvents() const { return true; }
    virtual bool _hasButtons() const { return true; }
    virtual bool _hasLockTab() const { return true; }
    virtual bool _hasResetTab() const { return true; }
    virtual bool _showsUpgradeInfo() const { return true; }

    uint32_t getCommanderUid() const { return mCommanderUid; }
    bool isHolding() const { return mHold.isActive(); }
    // The level-up effect's phase: 0 the values slide out, 1 the new ones
    // pulse and the arrows fly, 2 idle.
    int getFXPhase() const { return mFXPhase; }
    static constexpr int kArrowsPerLevelUp = ui_lib::level_up::kArrowsPerLevelUp;

protected:
    // Looked up on each use: the profile's object can be replaced while the
    // popup is open.
    std::shared_ptr<gameAPI::Commander> _commander() const;
    // The inventory popup directly below, checked by name on each use.
    units_logic::ui::UnitsInventoryList* _inventoryPopup() const;
    UIElement* _paper() const;

    void _levelUp();
    void _onCommanderEvent(game_event::Id id, uint32_t uid);
    void _onLockClicked();
    void _onResetClicked();
    // Direction 1 steps to the next commander of the inventory list, any
    // other to the previous one.
    void _showNeighbour(int direction);
    void _updateTitle();
    void _updateCard();
    void _updateContent();
    void _updateArrows();
    void _updateLockIcon();
    void _forEachSkillRow(const std::function<void(UIElement* row, int index)>& visit) const;
    void _startLevelUpFirstFX();
    void _onFXFinished(UIAffectorsWrapper* wrapper);
    void _startLevelUpSecondFX();

    // A commander the popup holds itself: the parameter's shared pointer, or
    // a commander made for the popup alone.
    std::shared_ptr<gameAPI::Commander> mHeldCommander;
    uint32_t mCommanderUid = 0;

private:
    void _buildUpgradeArea(UIElement* buttons);
    void _onMaxHint();
    void _hideMaxHint();
    // A wrapper of the running phase on `elem`, reporting its end; null when
    // the pool has none.
    UIAffectorsWrapper* _phaseWrapper(UIElement* elem);
    void _destroyFXWrappers();

    ui_lib::level_up::Hold mHold{kHoldDelay, kRepeatPeriod};
    UIElement* mMaxHint = nullptr;
    UIElement* mLockTab = nullptr;
    UIElement* mUpgradeButton = nullptr;
    bool mUpgradeNotification = false;
    ui_lib::level_up::Effects mFXWrappers{[this](UIAffectorsWrapper* ended) { _onFXFinished(ended); }};
    int mFXPhase = 2;
};

// Registers the popup's creator; later calls do nothing.
void registerInfoPopup();

} // namespace commanders_logic::ui
