// The tutorial's form of the story quests popup: it leads the war base lesson
// on as the player is sent here, collects a quest's reward and takes the
// chapter's reward. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/Quests/UI/StoryQuestsPopup.h"

#include <string>

namespace tutorial_logic::ui {

// Registers the variant's creator; later calls do nothing.
void registerStoryQuestsPopup();

class StoryQuestsPopup_Tutorial : public quests::ui::StoryQuestsPopup {
public:
    static const char* getPageName() { return "StoryQuestsPopup_Tutorial"; }

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _onFinishChapter() override;
};

} // namespace tutorial_logic::ui
