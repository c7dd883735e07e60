// The tutorial's form of the idle-quest start popup: it cannot be left with
// the back button and asks for the idle-quests lesson's first moment when its
// opening ends. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"

namespace tutorial_logic::ui {

// Registers the variant's creator; later calls do nothing.
void registerStartIdleQuestPopup();

class StartIdleQuestPopup_Tutorial : public idle_quests::ui::StartIdleQuestPopup {
public:
    static const char* getPageName() { return "StartIdleQuestPopup_Tutorial"; }

    void onBackButtonPressed() override {}
    // Only the opening effect; its end takes the effect's capture away,
    // unlocks the input and asks for the lesson's moment.
    void _runShowUIEffect() override;
};

} // namespace tutorial_logic::ui
