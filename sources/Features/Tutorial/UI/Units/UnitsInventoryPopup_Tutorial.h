// The tutorial's form of the units inventory: the upgrade lesson's and the
// upgrade hints' step requests when the inventory has shown and when a card
// is tapped, and the card those lessons point at. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"

namespace tutorial_logic::ui {

class UnitsInventoryPopup_Tutorial : public units_logic::ui::UnitsInventoryPopup {
public:
    static constexpr const char* kPageName = "UnitsInventoryPopup_Tutorial";
    // Any unit type, for _findUpgradableCard.
    static constexpr unsigned kAnyType = 3;

    // The upgrade lesson's card: the first infantry for a VYX player, the
    // first tank otherwise; none after a report.
    UIElement* getUpgradeUnitCard();
    // The hints' card: the first of any type; none after a report.
    UIElement* getAnyUpgradeUnitCard();

    void _onShowAnimFinished() override;
    void _showUnitInfo(gameAPI::Unit* unit) override;

protected:
    // The first card, in the list's order, of a unit of that type (kAnyType:
    // any) that can go up one level now, its row scrolled into view.
    UIElement* _findUpgradableCard(unsigned type);
};

// Registers the tutorial's units popups once; each call installs the hint
// lessons' look-ups and actions again.
void registerUnitsPopups();

} // namespace tutorial_logic::ui
