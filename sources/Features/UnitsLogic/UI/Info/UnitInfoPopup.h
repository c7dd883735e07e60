// One of the player's units in full: card and title, power, abilities or
// attributes under two inner tabs, the equipment and medal slots, the lock,
// reset and fire tabs, arrows through the inventory list below, the unit
// events it follows and its quest markers. Read-only variants answer false to
// its switches. Main thread only; the page manager owns the popup, the
// profile the unit, which is looked up by uid on each use.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {
class Unit;
class EquippedUnit;
} // namespace gameAPI

namespace units_logic::ui {

class UnitsInventoryList;

class UnitInfoPopup : public PopupPage {
public:
    enum class InnerTabType : int { Abilities = 0, Stats = 1 };

    static const char* getPageName() { return "UnitInfoPopup"; }

    // The events followed, in registration order.
    static constexpr unsigned short kEvents[] = {178, 179, 180, 184, 273, 274, 250, 181, 185, 199, 200};

    UnitInfoPopup() = default;
    UnitInfoPopup(const UnitInfoPopup&) = delete;
    UnitInfoPopup& operator=(const UnitInfoPopup&) = delete;

    // ---- Page and popup slots
    void _onShow() override;
    bool _updateQuestsMarkers() override;
    void _onShowAnimFinished() override;
    // A unit pointer, constant or not, a shared unit or an equipped unit's
    // unit; null and any other kind are refused.
    bool _validateCreationParam(Params& params) override;
    void onEvent(unsigned short id, void* param) override;

    // ---- The popup's own slots
    // Rebuilds "Skin.Buttons"; nothing is built there in this popup.
    virtual void _updateButtons() {}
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

private:
    void _createInnerTab(InnerTabType tab, const glm::vec2& pos);
    UIElement* _createTopButton(const char* icon, const char* name, float along,
                                void (UnitInfoPopup::*click)());
    // Kind 7 records: the slot of the unit's item a target type names.
    UIElement* _findTargetSlot(uint32_t type, uint32_t firstParam) const;
    // The unit's refresh after an event about it or its items.
    void _onUnitEvent(unsigned short id, uint32_t uid);
    bool _wearsItem(unsigned short id, uint32_t itemUid) const;

    UnitsInventoryList* mInventoryPopup = nullptr;
    std::weak_ptr<const int> mInventoryAlive;
};

// Keeps the info popups' files, and with them their creators, in a program
// that opens them only by name.
void keepInfoPopups();

} // namespace units_logic::ui
