// The confirmation of one research level: the research's faction, attribute
// and unit type, its item now and at the next level, and a button carrying
// the price that learns it, the price flying to the page beneath while the
// faction has a scientist to grow. Opened by name with its parameter; main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <string>

namespace war_base::api {
class ResearchCenterBuilding;
}

namespace war_base::ui {

class ResearchCenterConfirmPopup : public PopupPage {
public:
    struct PopupParam {
        gameAPI::ParameterResearch::Info research;
        uint32_t buildingId = 0;
    };

    static const char* getPageName() { return "ResearchCenterConfirmPopup"; }

    // ---- Page and popup slots
    // The page beneath names where the spent price flies.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    // Refuses anything but a parameter naming a research and a research
    // center the base has.
    bool _validateCreationParam(Params& params) override;

private:
    api::ResearchCenterBuilding* _researchCenter() const;
    void _createHeads();
    void _onConfirm();

    uint32_t mBuildingId = 0;
    gameAPI::ParameterResearch::Info mResearch;
};

// Registers the popup's creator; later calls do nothing.
void registerResearchCenterConfirmPopup();

} // namespace war_base::ui
