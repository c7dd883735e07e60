#include "sources/Features/Tutorial/UI/Units/units_hint_scripts.h"

#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui::units_hints {
namespace {

using scripts::currentPopup;

// Without the unit info there is nothing to let go; with it, its upgrade
// button must be there.
bool releaseUpgradeButton(const scripts::Operation&) {
    auto* popup = currentPopup<UnitInfoPopup_Tutorial>();
    if (!popup)
        return true;
    UIElement* button = popup->getUpgradeButton();
    if (!button)
        return false;
    lib::highlight(button, false);
    popup->clearForceInputEventElements();
    return true;
}

} // namespace

void install() {
    scripts::setLookup("hintA.inventory",
                       scripts::pageOn<UnitsInventoryPopup_Tutorial>(scripts::Where::TopPopup));
    scripts::setLookup("hintA.inventoryCard",
                       scripts::lookupOn<UnitsInventoryPopup_Tutorial>(
                           scripts::Where::TopPopup, [](UnitsInventoryPopup_Tutorial& popup) {
                               return popup.getAnyUpgradeUnitCard();
                           }));
    scripts::setLookup("hintA.upgradeButton",
                       scripts::lookupOn<UnitInfoPopup_Tutorial>(
                           scripts::Where::TopPopup,
                           [](UnitInfoPopup_Tutorial& popup) { return popup.getUpgradeButton(); }));
    scripts::setAction("hintA.releaseUpgradeButton", &releaseUpgradeButton);
}

} // namespace tutorial_logic::ui::units_hints
