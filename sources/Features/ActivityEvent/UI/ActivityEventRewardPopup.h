// The chest-opening popup of the activity event: the closed chest flies to
// the middle and opens, the won items fly out into a list, a tap closes it
// and every item then flies to its counter. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace activity_event::ui {

class ActivityEventRewardPopup : public PopupPage {
public:
    using MainPrizeType = api::ActivityEvent::MainPrizeType;

    struct PopupParam {
        gameAPI::Reward limitedReward;
        gameAPI::Reward uniqueReward;
        gameAPI::Reward reward;
        glm::vec2 startPosition{0.0f, 0.0f};
        glm::vec2 startSize{0.0f, 0.0f};
        int32_t featureType = 0;
        MainPrizeType mainPrizeType = MainPrizeType::None;
    };

    static const char* getPageName() { return "ActivityEventRewardPopup"; }

    void onBackButtonPressed() override {}
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _onHideAnimFinished() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    int32_t getRaysCount() const { return mRaysCount; }

private:
    void _initIdleEffect();

    int32_t mFeatureType = 0;
    MainPrizeType mMainPrizeType = MainPrizeType::None;
    glm::vec2 mStartPosition{0.0f, 0.0f};
    glm::vec2 mStartSize{0.0f, 0.0f};
    int32_t mRaysCount = 0;
    std::vector<std::pair<UIElement*, std::string>> mRewardElements;
};

} // namespace activity_event::ui
