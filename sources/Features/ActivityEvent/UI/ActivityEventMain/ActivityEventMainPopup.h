// The full-screen popup of the activity event and its summon variant: the
// title, the header (points bars, tab row, event timer) and the content
// area the shown tab fills (rewards, tasks, shop or rating), following the
// event's phase changes and collected tasks. Main thread only; the page
// manager owns the popup, which reads its feature afresh at each use.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace activity_event::ui {

class ActivityEventMainPopup : public PopupPage {
public:
    enum class TabType : int32_t { Rewards = 0, Tasks = 1, Shop = 2, Rating = 3, Num = 4 };
    using GeneralPassLevel = api::ActivityEventShop::GeneralPassLevel;
    using AggregatorType = api::ActivityEventQuests::AggregatorType;
    using QuestInfo = api::ActivityEventQuests::QuestInfo;

    static const char* getPageName() { return "ActivityEventMainPopup"; }

    ~ActivityEventMainPopup() override;

    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    void _onHideAnimFinished() override;
    using ParamTypes = PageParamTypes<gameAPI::Feature::Type, int32_t>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

    TabType getTabType() const { return mTabType; }
    AggregatorType getTasksAggregator() const { return mTasksAggregator; }

private:
    api::ActivityEvent* _feature() const;
    void _header();
    void _pointsBars();
    void _timer();
    void _selectTab(TabType tab, bool force);
    void _clearContent();
    void _showBuyPassPopup(GeneralPassLevel level);
    float _headerY() const;

    // ---- The rewards tab
    using MainPrizeType = api::ActivityEvent::MainPrizeType;
    void _rewards(bool keepScroll);
    UIElement* _rewardsFirstItem(float scale);
    // Null for a level without rewards.
    UIElement* _rewardsItem(unsigned level, float scale);
    void _rewardsItemBar(unsigned level, UIElement* back);
    void _rewardsUpdateMarkers();
    // Fades the markers towards their targets; every frame on this tab.
    void _rewardsUpdate(float dt);
    void _onCollectReward(unsigned level, GeneralPassLevel passLevel);

    // ---- The rating tab
    enum class RatingPinState : int { NotPinned = 0, PinnedTop = 1, PinnedBottom = 2 };
    void _rating(bool keepScroll);
    void _ratingFillScroller(const api::ActivityEventRatings::RatingsInfo& info);
    // The list's row `index`, made as it comes into view.
    UIElement* _ratingRow(unsigned index);
    UIElement* _ratingItem(const api::ActivityEventRatings::RatingPlayer& player, bool isOwn);
    void _ratingUpdateOwnItem(bool force);
    void _ratingResizeScroller(bool recheck);
    void _ratingCollectReward(const gameAPI::Reward& reward);
    UIElement* _ratingContainer() const;
    // Cancels the ratings request and forgets the tab's rows: run on every
    // way the popup closes.
    void _resetRating();

    void _tasks(bool keep);
    void _updateTasksTimePanel();
    void _tasksFillScroller();
    void _selectTasksTab(AggregatorType aggregator);
    UIElement* _taskItem(const QuestInfo& task, bool premium, const glm::vec2& position);
    UIElement* _taskPremiumItem(GeneralPassLevel level, const glm::vec2& position);
    void _onCollectTask(const std::string& taskId);

    void _shop(bool keep);
    UIElement* _shopPremiumItem(GeneralPassLevel level);
    UIElement* _shopItem(const api::ActivityEventShop::Item& item, unsigned index);
    void _onBuyItem(unsigned index);

    int32_t mFeatureType = 0;
    bool mIsSummon = false;
    Timer::Owner mEventTimer;
    Timer::Owner mTabTimer;
    Timer::Owner mTabEndTimer;
    TabType mTabType = TabType::Num;
    AggregatorType mTasksAggregator = AggregatorType::Daily;
    uint32_t mRequestHandle = 0;
    UIElement* mRewardsMarkerLeft = nullptr;
    UIElement* mRewardsMarkerRight = nullptr;
    float mRewardsMarkerLeftAlpha = 0.0f;
    float mRewardsMarkerRightAlpha = 0.0f;
    int mRewardsFirstVisible = 0;
    // Held while the popup is open: a main prize answer after the close
    // finds it gone.
    std::shared_ptr<bool> mPrizeToken = std::make_shared<bool>(true);
    // The rows listed, the player's own among them at mRatingOwnIndex.
    std::vector<api::ActivityEventRatings::RatingPlayer> mRatingRows;
    uint32_t mRatingOwnPlace = 0;
    int mRatingOwnIndex = -1;
    UIElement* mRatingPinHolder = nullptr;
    RatingPinState mRatingPinState = RatingPinState::NotPinned;
    gameAPI::protocol::Handle mRatingRequest;
    // Set by a phase change that ended the event: every popup closes after
    // the handler, and nothing queued opens meanwhile.
    bool mCloseAllPending = false;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace activity_event::ui
