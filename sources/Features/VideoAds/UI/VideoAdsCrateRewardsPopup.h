// The list of what the ad set's crate may hold: its possible and its
// guaranteed rewards, in rows of reward strips. Main thread only; the page
// manager owns the popup, which reads the ad set logic when it builds.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

namespace video_ads::ui {

// The list of what the ad set's crate may hold.
class VideoAdsCrateRewardsPopup : public PopupPage {
public:
    static const char* getPageName() { return "VideoAdsCrateRewardsPopup"; }

    bool _validateCreationParam(Params&) override { return true; }
    void _onShow() override;

private:
    void _createContent();
    // Adds the items in rows of a reward strip each; returns the cursor
    // below the last row.
    glm::vec2 _addRewardRows(UIElement* scroller, const gameAPI::Reward& items, glm::vec2 position);
};

} // namespace video_ads::ui
