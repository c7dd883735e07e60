// One of the player's units in full: card and title, power, abilities or
// attributes under two inner tabs, the equipment and medal slots, the lock,
// reset and fire tabs, arrows through the inventory list below, the bottom
// bar that equips the unit and levels it up (held, repeatedly) with its
// effects, the unit events it follows and its quest markers. Read-only
// variants answer false to its switches. Main thread only; the page manager
// owns the popup, the profile the unit, which is looked up by uid on each use.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library_level_up.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {
class Unit;
class EquippedUnit;
} // namespace gameAPI

class UIAffectorsWrapper;

namespace units_logic::ui {

class UnitsInventoryList;

class UnitInfoPopup : public PopupPage {
public:
    enum class InnerTabType : int { Abilities = 0, Stats = 1 };

    static const char* getPageName() { return "UnitInfoPopup"; }

    // The events followed, in registration order.
    static constexpr unsigned short kEvents[] = {178, 179, 180, 184, 273, 274, 250, 181, 185, 199, 200};

    // The hold: the first level after this long, then one each period; the
    // "max" hint after so many levels of one hold, when at least so many
    // more are affordable.
    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kHoldPeriod = 0.2f;
    static constexpr int kHoldLevelsBeforeMaxHint = 5;
    static constexpr uint32_t kMaxHintLevels = 10;

    // Level-up effect phases.
    static constexpr int kEffectsFirstPhase = 0;
    static constexpr int kEffectsSecondPhase = 1;
    static constexpr int kEffectsIdle = 2;

    UnitInfoPopup() = default;
    ~UnitInfoPopup() override;
    UnitInfoPopup(const UnitInfoPopup&) = delete;
    UnitInfoPopup& operator=(const UnitInfoPopup&) = delete;

    // ---- Page and popup slots
    void _onShow() override;
    bool _updateQuestsMarkers() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<gameAPI::Unit*, const gameAPI::Unit*, std::shared_ptr<gameAPI::Unit>,
                                      const gameAPI::EquippedUnit*>;
    // A unit pointer, constant or not, a shared unit or an equipped unit's
    // unit; null and any other kind are refused.
    bool _validateCreationParam(Params& params) override;
    void onEvent(unsigned short id, void* param) override;
    // Ends the level-up effects still running.
    void _onClose() override;
    // Drives the held level-up button.
    bool _onUpdate(float dt) override;
    // A touch-down outside the shown "max" hint hides it.
    bool _processInputEvent(InputEvent& touch) override;

    // ---- The popup's own slots
    // Rebuilds "Skin.Buttons" from the one-level check.
    virtual void _updateButtons();
    // The best equipment, then the best medals, onto the unit.
    virtual void _autoEquip();
    // The level-up button was pressed.
    virtual void _startLevelUpHold();
    // The press ended or must end; `noLevel` forbids the pending tap's level.
    virtual void _stopLevelUpHold(bool noLevel);
    virtual bool _needEvents() const { return true; }
    virtual bool _needButtons() const { return true; }
    virtual bool _needLockButton() const { return true; }
    virtual bool _needResetButton() const { return true; }
    virtual bool _needFireButton() const { return true; }
    virtual bool _isSlotsInteractive() const { return true; }
    virtual bool _isUpgradable() const { return true; }

    void setInnerTab(InnerTabType tab) { mInnerTab = tab; }
    InnerTabType getInnerTab() const { return mInnerTab; }
    uint32_t getUnitUID() const { return mUnitUID; }
    float getPowerScale() const { return mPowerScale; }
    // The lock, reset and fire tabs, in creation order.
    const std::vector<UIElement*>& getTopButtons() const { return mTopButtons; }
    bool isHoldActive() const { return mHold.isActive(); }
    int getEffectsState() const { return mEffectsState; }
    size_t getEffectsCount() const { return mEffects.size(); }
    bool hasUpgradeNotification() const { return mHasUpgradeNotification; }

protected:
    // The shown unit: the owner's unit of the uid, null once it is gone.
    virtual std::shared_ptr<const gameAPI::Unit> _unit() const;
    // Takes a unit of the four kinds into `mUnit` and `mUnitUID`; false for
    // another kind or a null unit.
    bool _takeUnit(Params& params);
    void _setUnit(const gameAPI::Unit* unit);

    void _updateCard();
    void _updateContent(bool keepButtons);
    void _updateSimpleContent(bool keepButtons);
    void _updateSlots();
    void _updateArrows();
    void _updateLockIcon();
    void _updateFireButton();
    void _forEachAttributeRow(const std::function<void(UIElement*, unsigned int)>& visit) const;
    void _switchUnit(lib::DirectionType direction);
    void _toggleLock();
    void _reset();
    void _fire();
    // One level-up attempt: a level, the level-up popup when abilities rise,
    // or the warning.
    void _levelUp();
    void _updateUpgradeCost();
    void _unequipAll();
    void _startLevelUpFirstFX();
    void _startLevelUpSecondFX();
    void _onEffectFinished(UIAffectorsWrapper* wrapper);
    // The inventory popup directly below at opening, while it lives.
    UnitsInventoryList* _inventoryPopup() const;
    UIElement* _paper() const;

    uint32_t mUnitUID = 0;
    // What the parameter pointed to: read only by variants that show units
    // the player does not own; a raw pointer is held without owning it.
    std::shared_ptr<const gameAPI::Unit> mUnit;
    std::vector<UIElement*> mTopButtons;
    InnerTabType mInnerTab = InnerTabType::Abilities;
    float mPowerScale = 1.0f;
    ui_lib::level_up::Hold mHold{kHoldDelay, kHoldPeriod};
    UIElement* mMaxHint = nullptr;
    ui_lib::level_up::Effects mEffects{[this](UIAffectorsWrapper* ended) { _onEffectFinished(ended); }};
    int mEffectsState = kEffectsIdle;
    bool mHasUpgradeNotification = false;

private:
    void _createInnerTab(InnerTabType tab, const glm::vec2& pos);
    UIElement* _createTopButton(const char* icon, const char* name, float along,
                                void (UnitInfoPopup::*click)());
    // Kind 7 records: the slot of the unit's item a target type names.
    UIElement* _findTargetSlot(uint32_t type, uint32_t firstParam) const;
    // The unit's refresh after an event about it or its items.
    void _onUnitEvent(unsigned short id, uint32_t uid);
    bool _wearsItem(unsigned short id, uint32_t itemUid) const;
    void _buildBasePowerRow(UIElement* buttons);
    void _buildTierEnd(UIElement* buttons, const gameAPI::Unit& unit);
    void _buildUpgradeArea(UIElement* buttons);
    void _onMaxHint();
    // A wrapper of the running phase on `elem`, reporting its end; null when
    // the element or the pool has none.
    UIAffectorsWrapper* _effectWrapper(UIElement* elem);
    void _destroyEffects();

    UnitsInventoryList* mInventoryPopup = nullptr;
    std::weak_ptr<const int> mInventoryAlive;
};

// Registers the popups' creators; later calls do nothing.
void registerInfoPopups();

} // namespace units_logic::ui
