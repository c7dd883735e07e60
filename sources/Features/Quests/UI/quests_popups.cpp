// The page creators of the quest list popups, in a file of their own so that
// only the programs that ask for them link them.
#include "sources/Features/Quests/UI/quests_popups.h"

#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/Quests/UI/StoryQuestsPopup.h"

namespace quests::ui {
void registerQuestsPopups() {
    static PopupCreator<RestartingAndCampaignQuestsPopup> restartingAndCampaignQuestsPopup(
        RestartingAndCampaignQuestsPopup::kPageName);
    static PopupCreator<StoryQuestsPopup> storyQuestsPopup(StoryQuestsPopup::kPageName);
}

} // namespace quests::ui
