// The ad set's briefing: the row of milestone videos with their rewards, the
// crate of the main prize and one action button that collects, counts down
// or plays the next video. Main thread only; the page manager owns the
// popup, which reads the ad set logic whenever it builds.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"

#include <functional>
#include <memory>

namespace video_ads::api {
class AdSetLogic;
}

namespace video_ads::ui {

class VideoAdsBriefingPopup : public PopupPage {
public:
    static const char* getPageName() { return "VideoAdsBriefingPopup"; }

    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void onPopupClosed(const std::string& name, const Params& result) override;

private:
    enum class Position { First, Middle, Last };

    void _createMilestones();
    UIElement* _createMilestoneItem(const gameAPI::Reward& reward, Position position);
    UIElement* _createRewardIcon(const gameAPI::Reward& reward);
    UIElement* _createCrateRewardItem(const gameAPI::Reward& reward, int index);
    void _createButton();
    void _onViewPressed();
    void _refresh();
    // Writes the countdown on the button and turns it when it reaches 0.
    void _startCountdown(UIElement* button, bool untilStart);

    std::function<void(const gameAPI::Reward&)> mOnMainPrize;
    // The ad set holds it weakly: a result after the popup went reaches
    // nothing.
    std::shared_ptr<std::function<void(bool, const gameAPI::Reward&)>> mOnMilestone;
    api::AdSetLogic* mLogic = nullptr;
    Timer::Owner mTimer;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace video_ads::ui
