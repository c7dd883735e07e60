// The celebration of a won periodic event: glow and rays, the ribbon title,
// the mode icon, two lines of text, the weekly quest of winning the event's
// third boss with its progress, and a button that closes the popup; the
// entrance is a timed effect of about 2.7 s. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace periodic_event::ui {

class PeriodicEventVictoryPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventVictoryPopup"; }

    ~PeriodicEventVictoryPopup() override = default;

    // The hardware back button leaves the popup open.
    void onBackButtonPressed() override {}
    void _onShow() override;
    void _initShowUIEffect() override;
    // Kind 3 leaves the entrance to the popup, which runs it over a live
    // screen with input held until it ends.
    void _runShowUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

    void _readQuest();
    UIElement* _createQuestLine(unsigned index, unsigned counter, unsigned condition, const char* text,
                                const glm::vec2& pos, bool completed);
    void _startRays();

    // Whether the weekly list holds the quest, so that its lines show.
    bool hasQuest() const { return mHasQuest; }

private:
    bool _isQuestComplete() const { return mHasQuest && mQuestCounter >= mQuestCondition; }

    gameAPI::QuestEvent::Type mQuestType = gameAPI::QuestEvent::Type(0);
    unsigned mQuestCounter = 0;
    unsigned mQuestCondition = 0;
    bool mHasQuest = false;
};

} // namespace periodic_event::ui
