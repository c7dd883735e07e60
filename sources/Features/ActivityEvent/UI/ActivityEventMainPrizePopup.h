// What one main prize of the activity event can hold: its limited reward
// with the chance of it, then its unique and its common rewards, each a
// centred grid of cards in a scrolling list. Main thread only; the page
// manager owns the popup, which reads the event when it builds.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <cstdint>

namespace activity_event::ui {

class ActivityEventSpecialPrizePopup : public PopupPage {
public:
    using MainPrizeType = api::ActivityEvent::MainPrizeType;
    static constexpr int kCardsPerRow = 7;
    static constexpr float kCardStep = 115.0f;

    struct PopupParam {
        int32_t featureType = 0;
        MainPrizeType mainPrizeType = MainPrizeType::None;
    };

    static const char* getPageName() { return "ActivityEventSpecialPrizePopup"; }

    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    UIElement* _createContent();

private:
    api::ActivityEvent* mFeature = nullptr;
    MainPrizeType mMainPrizeType = MainPrizeType::None;
};

} // namespace activity_event::ui
