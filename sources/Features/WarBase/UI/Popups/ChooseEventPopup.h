// The popup of the running timed events: one card per event that runs and
// whose campaign gate is open, in the configured order, each with its
// picture, name, marker and usually a countdown; a tap opens the event's own
// popup. Each show records the visit for the server. Main thread only; the
// page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Quests/UI/ui_event_tool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace war_base::ui {

class ChooseEventPopup : public PopupPage {
public:
    // One listed event on a fill.
    struct Entry {
        ui_event_tool::Type type;
        uint32_t order;
    };

    static const char* getPageName() { return "ChooseEventPopup"; }

    // ---- Page and popup slots
    void release() override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Events_Tab"); }
    bool _onUpdate(float dt) override;

    // The events that pass their feature's check and their campaign gate,
    // sorted by their order (stable, candidates' order among equals).
    static std::vector<Entry> _collectEntries();

private:
    // Clears and rebuilds the cards at the scroller's offset.
    void _content();
    UIElement* _createCard(size_t index, ui_event_tool::Type type);
    void _addCountdown(UIElement* card, ui_event_tool::Type type);

    std::vector<std::shared_ptr<Timer::Owner>> mTimers;
    // A countdown reached 0: the cards are rebuilt on the next update, never
    // inside the timer that found it.
    bool mRebuildPending = false;
};

// Registers the popup's creator; later calls do nothing.
void registerChooseEventPopup();

} // namespace war_base::ui
