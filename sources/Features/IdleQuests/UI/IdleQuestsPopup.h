// The idle quests popup: the feature level with its points, the countdown to
// the quest list's renewal, the quest rows with their dispatch, progress or
// collect controls, the VIP safe panel, and collect all and start all. Every
// action goes to the idle quests feature and rebuilds the content. Main
// thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace idle_quests::ui {

class IdleQuestsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "IdleQuestsPopup";
    static const char* getPageName() { return kPageName; }

    // Without the idle quests feature a report and nothing. A feature out of
    // date queues the game-mode chooser and reloads the context into the mode
    // map; from another page the popup is queued (once unlocked) and the mode
    // map opens; on the mode map, or on no page, the popup opens once unlocked.
    static void open();

    // The mode map's campaign-requirement hint for a feature (at most once a
    // day), which the popup shows once it has opened. The game installs it:
    // the war base pages link the idle quests, not the other way round.
    using RequirementHint = void (*)(gameAPI::Feature& feature);
    static void setCampaignRequirementHint(RequirementHint hint);

    // The VIP rewards kept for the safe fly to the safe panel's icon.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;

private:
    struct RunningBar {
        uint32_t uid = 0;
        UIElement* bar = nullptr;
    };

    bool _onUpdate(float dt) override;
    void _createContent(bool keepScroll);
    void _createSafe(UIElement* paper);
    void _createList(UIElement* paper, const glm::vec2& offset);
    UIElement* _createItem(const api::IdleQuest* quest, bool vipShownUnlocked);
    void _onShowSafeReward();
    void _startBuySafe();
    void _collectReward(uint32_t uid);
    void _collectAll();
    void _collectSafe(bool sendAction);
    void _startAll();
    std::vector<api::IdleQuestsLogic::QuestStart> _getStartAllPlan(bool& someQuestUnfilled) const;
    // Once set, the popup closes in its next update and the handlers leave
    // it alone.
    bool _isClosing() const { return mClosing; }
    void _onListTick();

    Timer::Owner mTimeTimer;
    Timer::Owner mListTimer;
    std::vector<RunningBar> mRunningBars;
    bool mClosing = false;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace idle_quests::ui
