#include "sources/Features/Tutorial/UI/Units/units_hint_scripts.h"

#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui::units_hints {
namespace {

using scripts::currentPopup;
using scripts::onCurrentPopup;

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
    scripts::setLookup("hintA.inventory", scripts::currentPopupPage<UnitsInventoryPopup_Tutorial>());
    scripts::setLookup("hintA.inventoryCard",
                       onCurrentPopup<UnitsInventoryPopup_Tutorial>([](UnitsInventoryPopup_Tutorial& popup) {
                           return popup.getAnyUpgradeUnitCard();
                       }));
    scripts::setLookup("hintA.upgradeButton",
                       onCurrentPopup<UnitInfoPopup_Tutorial>(
                           [](UnitInfoPopup_Tutorial& popup) { return popup.getUpgradeButton(); }));
    scripts::setAction("hintA.releaseUpgradeButton", &releaseUpgradeButton);
}

} // namespace tutorial_logic::ui::units_hints
