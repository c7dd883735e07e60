// The story quests popup: the current chapter's number, its quests with
// their rewards and action buttons, and the chapter reward panel from which
// the finished chapter is collected, after which the next chapter slides in.
// Main thread only; the page manager owns the popup, which reads the story
// list through the quests feature at each use.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace quests::api {
class Quest;
class StoryQuestsLogic;
} // namespace quests::api

namespace quests::ui {

class StoryQuestsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "StoryQuestsPopup";
    static const char* getPageName() { return kPageName; }

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Quests"); }
    void _onShowAnimFinished() override;

protected:
    // Run just before the chapter reward is collected; the tutorial's popup
    // takes its step here.
    virtual void _onFinishChapter() {}

private:
    // Null without the quests feature.
    static api::StoryQuestsLogic* _getQuests();
    void _createContent(bool hideList);
    void _createChapterTitle(UIElement* paper);
    void _createChapterReward(UIElement* paper);
    void _createQuestsList(UIElement* paper);
    UIElement* _createQuestItem(const api::Quest& quest, const glm::vec2& pos, bool first);
    void _createQuestText(UIElement* row, const api::Quest& quest);
    void _collectQuestReward(uint32_t uid);
    void _finishChapter();
    void _animateQuestsList();

    bool mRewardCollected = false;
    // Set by a handler that must not free the popup under itself: the popup
    // closes once the handler has returned, and the handlers leave it alone.
    bool mClosing = false;
    Timer::Owner mCloseTimer;
};

} // namespace quests::ui
