// The second campaign's screens: a horizontal strip of mission cards (up to
// two won, the current one with its battle button, up to two later ones
// dimmed, or a coming-soon card) that scrolls one card on after a win; and
// the reward of one mission. Main thread only; the page manager owns the
// popups, the reward popup its copy of the reward.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace campaign_second::ui {

// What the reward popup is opened with.
struct RewardInfo {
    gameAPI::Reward reward;
    int32_t missionNumber = 0;
};

class CampaignSecondMainPopup : public PopupPage {
public:
    static constexpr float kCardWidth = 688.0f;
    static constexpr unsigned kShownWon = 2;
    static constexpr float kItemCallbackRange = 300.0f;

    static const char* getPageName() { return "CampaignSecondMainPopup"; }
    // The strip's number of cards for `won` won and `queued` queued missions.
    static unsigned itemCount(size_t won, size_t queued);

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;

    bool getWinAnimation() const { return mWinAnimation; }
    UIElement* getScroller() const { return mScroller; }

private:
    UIElement* _createItem(unsigned index, bool current, int offset);

    bool mWinAnimation = false;
    UIElement* mScroller = nullptr;
};

class CampaignSecondRewardPopup : public PopupPage {
public:
    static const char* getPageName() { return "CampaignSecondRewardPopup"; }

    ~CampaignSecondRewardPopup() override;

    using ParamTypes = PageParamTypes<RewardInfo>;
    // A RewardInfo only.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    const gameAPI::Reward& getReward() const { return mReward; }
    int32_t getMissionNumber() const { return mMissionNumber; }

private:
    gameAPI::Reward mReward;
    int32_t mMissionNumber = 0;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace campaign_second::ui
