// The tutorial's forms of the periodic event's map page, multiplier choice
// and event page: they ask for the event lesson's moments as the player opens
// the map, picks an operation, sees the multiplier choice and reaches the
// field, and the event page runs the lesson's last moments itself. The event
// page shows no campaign-requirement hint and no quest markers until the
// lesson is done. Main thread only; the page manager owns the pages, the
// returned elements belong to them.
#pragma once

#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventChooseMultiplierPopup.h"

#include <cstdint>

namespace tutorial_logic::ui {

// Registers the three variants' creators once, and on each call the event
// lesson's look-ups and actions.
void registerPeriodicEventPages();

class PeriodicEventMapPage_Tutorial : public periodic_event::ui::PeriodicEventMapPage {
public:
    static const char* getPageName() { return "PeriodicEventMapPage_Tutorial"; }

    // The marker of the event's current operation; null when missing.
    UIElement* getCurrentOperation() const;

    void _onShow() override;
    void _onSelectOperation(uint32_t n) override;
};

class PeriodicEventChooseMultiplierPopup_Tutorial
    : public periodic_event::ui::PeriodicEventChooseMultiplierPopup {
public:
    static const char* getPageName() { return "PeriodicEventChooseMultiplierPopup_Tutorial"; }

    UIElement* getStartButton() const;

    void _onShowAnimFinished() override;
};

class PeriodicEventPage_Tutorial : public periodic_event::ui::PeriodicEventPage {
public:
    static const char* getPageName() { return "PeriodicEventPage_Tutorial"; }

    // The field's cell the player stands on; null when missing.
    UIElement* getCurrentCell() const;
    // Runs the lesson's moment 5, 6 or 7 on this page; false for any other.
    bool execStep(uint32_t local);

    void _onShow() override;
    bool _updateQuestsMarkers() override;
    bool _canShowCampaignRequirementHint() override { return false; }
};

} // namespace tutorial_logic::ui
