// The periodic event's army: every own and reinforcement unit with its
// current health in a scrolling grid of cards, filtered by faction tabs; a
// tap on a card opens the unit's info. Main thread only; the page manager
// owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace periodic_event::ui {

class PeriodicEventUnitsInventoryPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventUnitsInventoryPopup"; }
    static constexpr int kColumns = 7;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

    // Rebuilds the grid for the filter; the same filter again keeps the
    // scroll position, another starts at the top.
    void _onSelectTab(units_logic::ui::lib::UnitsFilterType filter);

private:
    // No tab yet, so that the first selection counts as a change.
    units_logic::ui::lib::UnitsFilterType mFilter = units_logic::ui::lib::UnitsFilterType::Num;
};

} // namespace periodic_event::ui
