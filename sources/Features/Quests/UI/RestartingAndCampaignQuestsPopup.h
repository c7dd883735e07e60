// The quest lists popup: the daily, weekly and campaign quests in three
// tabs, each with its rows of rewards and action buttons, the restart
// countdown of the two restarting lists and the list's VIP safe while it is
// closed. Every change rebuilds the shown tab. Main thread only; the page
// manager owns the popup, and the popup reads the lists through the quests
// feature at each use.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Quests/Api/Quest.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quests::api {
class BaseQuestsLogic;
}

namespace quests::ui {

class RestartingAndCampaignQuestsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "RestartingAndCampaignQuestsPopup";
    static const char* getPageName() { return kPageName; }
    static constexpr const char* kTabsGroup = "RestartingAndCampaignQuestsTabs";
    using AggregatorType = api::Quest::AggregatorType;
    using AdCallback = std::function<void(bool success)>;

    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Quests"); }
    bool _updateQuestsMarkers() override;
    using ParamTypes = PageParamTypes<AggregatorType>;
    bool _validateCreationParam(Params& params) override;

    AggregatorType getAggregatorType() const { return mAggregatorType; }
    void _onSelectTab(AggregatorType type);

private:
    // The shown tab's list; null without the quests feature.
    api::BaseQuestsLogic* _getQuests() const;
    void _createTabs();
    void _createSafe(UIElement* paper);
    void _createQuestsList(UIElement* paper, bool safeShown);
    UIElement* _createItem(const api::Quest& quest, bool safeShown);
    UIElement* _createNotFinishedViewAdQuestElem(const api::Quest& quest);
    void _replaceViewAdQuestElem(uint32_t uid);
    void _onAdReadinessChanged();
    void _onShowSafeReward();
    void _startBuySafe();
    void _openSafe(bool sendAction);
    void _showRewardPreview(uint32_t uid, bool vip);
    void _collectQuestReward(uint32_t uid);
    void _playAdQuest(uint32_t uid);

    AggregatorType mAggregatorType = AggregatorType::Daily;
    Timer::Owner mRestartTimer;
    // The ads logic holds it weakly: a video ending after the popup closed
    // calls nothing.
    std::shared_ptr<AdCallback> mAdCallback;
};

} // namespace quests::ui
