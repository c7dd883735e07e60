// The tutorial's form of the unit info popup: it opens on the attributes tab
// in the upgrade lesson, asks for the lessons' steps when it has shown and
// when a held upgrade ends, counts the upgrade taps the lesson asks for, puts
// only the first item of the best set on a VYX player's unit, and closes the
// units inventory below it with itself at the lesson's end. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"

namespace tutorial_logic::ui {

class UnitInfoPopup_Tutorial : public units_logic::ui::UnitInfoPopup {
public:
    static constexpr const char* kPageName = "UnitInfoPopup_Tutorial";

    // ---- What the lessons' scripts point at and do; null when missing
    UIElement* getParams() const;
    UIElement* getUpgradeButton() const;
    UIElement* getUpgradeCost() const;
    UIElement* getEquipButton() const;
    UIElement* getCloseButton() const;
    // The taps the lesson still asks for before its next dialog.
    void setUpgradeTapsLeft(int taps) { mUpgradeTapsLeft = taps; }
    int getUpgradeTapsLeft() const { return mUpgradeTapsLeft; }
    // A tap on the upgrade button raises one level and counts down the taps;
    // the last one moves the lesson on. Nothing without the button.
    void setCallbackForUpgradeButton();
    // A tap on the equip button equips and moves the lesson on.
    void setCallbackForEquipButton();

    // ---- Popup slots
    bool _validateCreationParam(Params& params) override;
    void _onShowAnimFinished() override;
    void _onStartClose() override;
    void _autoEquip() override;
    void _stopLevelUpHold(bool noLevel) override;

private:
    void _onUpgradeTap();
    void _onEquipTap();
    // A VYX player's unit in the lesson wears only the first of its best set.
    void _equipFirstBestItem();
    // Closes the inventory this popup was opened over, with what is above it,
    // on the next frame when it is still there: this popup is in the middle
    // of its own close.
    void _closeInventorySoon();

    int mUpgradeTapsLeft = 0;
};

} // namespace tutorial_logic::ui
