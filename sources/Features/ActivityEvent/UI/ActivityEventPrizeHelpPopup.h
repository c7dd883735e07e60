// The popup that lists the possible rewards of one main prize type of an
// activity event in a grid of cards. Main thread only; the page manager
// owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <cstdint>

namespace activity_event::ui {

class ActivityEventSpecialPrizeHelpPopup : public PopupPage {
public:
    using MainPrizeType = api::ActivityEvent::MainPrizeType;

    struct PopupParam {
        int32_t featureType = 0;
        MainPrizeType prizeType = MainPrizeType::None;
    };

    static const char* getPageName() { return "ActivityEventSpecialPrizeHelpPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    int32_t mFeatureType = 0;
    MainPrizeType mPrizeType = MainPrizeType::None;
};

} // namespace activity_event::ui
