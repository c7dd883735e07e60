// The popup that sells one general pass of an activity event through the
// store, plain and with extra levels side by side; its result holds true
// after a successful purchase. Main thread only; the page manager owns the
// popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <cstdint>

namespace activity_event::ui {

class ActivityEventBuyPassPopup : public PopupPage {
public:
    using GeneralPassLevel = api::ActivityEventShop::GeneralPassLevel;

    struct PopupParam {
        int32_t featureType = 0;
        GeneralPassLevel passLevel = GeneralPassLevel::None;
    };

    static const char* getPageName() { return "ActivityEventBuyPassPopup"; }

    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    // Read at each use: a full enter makes the feature anew.
    api::ActivityEvent* _feature() const;
    UIElement* _createItem(bool withLevels, const glm::vec2& position);
    void _onButton(bool withLevels);

    int32_t mFeatureType = 0;
    GeneralPassLevel mPassLevel = GeneralPassLevel::None;
};

} // namespace activity_event::ui
