// The victory debriefing "BattleDebriefingVictoryPopup": the title, the
// battle's reward cards, the rewarded-video or VIP block, up to three quest
// lines and the buttons that leave the battle, sliding in with "OpenPopup".
// The arena, faction-campaign and tutorial victories derive from it. Main
// thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battle::ui {

class BattleDebriefingVictoryPopup : public PopupPage {
public:
    static const char* getPageName() { return "BattleDebriefingVictoryPopup"; }

    // One line of the quest block; `progress` never exceeds `target`.
    struct QuestInfo {
        uint32_t type = 0;
        uint32_t required = 0;
        uint32_t progress = 0;
        uint32_t target = 0;
    };
    using VideoCallback = std::function<void(bool watched, const gameAPI::Reward& reward)>;

    ~BattleDebriefingVictoryPopup() override;

    // The back button is ignored while the popup is up.
    void onBackButtonPressed() override {}
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    // No hide animation: the popup is marked and closed on the next tick, so
    // nothing of the close path runs on a removed popup.
    void _initHideUIEffect() override;
    void _runHideUIEffect() override;
    String _getOpenSound() override { return String(); }
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<gameAPI::AttackingFeature::DebriefingContext>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    virtual bool _isButtonAvailableDuringShow() { return true; }
    virtual bool _needShowFX() { return true; }
    // "Reward", then "VideoRewards" or "VipReward", under the current parent.
    virtual void _createRewards();
    // Refills the quest lines from the quest lists.
    virtual void _collectQuests();
    // The main button (false) and the close button (true).
    virtual void _exit(bool closeButton);
    virtual bool _isCampaignFeature() const;
    virtual bool _isTutorialBattle() { return false; }
    // A won unit is presented in place of the reward, video, VIP and quest blocks.
    virtual bool _presentsWonUnit() const { return true; }

    const std::vector<QuestInfo>& getQuestInfos() const { return mQuestInfos; }
    const gameAPI::AttackingFeature::DebriefingContext& getContext() const { return mContext; }

protected:
    void _createButtons(UIElement* parent);
    // The units journal for a mission that wins a rare unit, with this popup
    // as its listener; false for any other mission.
    bool _showRareUnitJournal();
    void _createQuests();
    // The battle's feature offers the after-victory video now.
    bool _isVideoBonusAvailable() const;
    void _watchVideo();

    std::vector<QuestInfo> mQuestInfos;
    gameAPI::AttackingFeature::DebriefingContext mContext;
    // Set in campaign battles only.
    std::function<bool()> mNextMissionCheck;
    // The video logic holds it weakly: dropping it silences the answer.
    std::shared_ptr<VideoCallback> mVideoCallback;

private:
    UIElement* _createQuestLine(size_t index, const QuestInfo& info, const glm::vec2& pos, bool completed);
    void _onVideoResult(bool watched);
    bool _checkNextMission();
    // Leaves for the page after the battle.
    void _leave();

    Timer::Owner mCloseTimer;
};

// Registers the popup's creator; later calls do nothing.
void registerDebriefingVictoryPopup();

} // namespace battle::ui
