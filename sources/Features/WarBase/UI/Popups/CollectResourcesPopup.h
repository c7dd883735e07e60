// The collection of all resources of the base: what the generating buildings
// make per hour, what VIP and the shop accelerator add, and what a collection
// now brings, cut to the free storage. Closing the popup in any way collects.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonUI/PopupPage.h"

namespace war_base::ui {

class CollectResourcesPopup : public PopupPage {
public:
    static const char* getPageName() { return "CollectResourcesPopup"; }
    static constexpr float kMinWidth = 696.0f;
    static constexpr float kHeight = 434.0f;
    static constexpr float kHeightWithBonus = 522.0f;
    static constexpr float kCardStep = 100.0f;

    // ---- PopupPage slots
    void _onShow() override;
    void _onStartClose() override { _onCollect(); }

    virtual void _onCollect();

protected:
    void _calculateResources();
    // "Production": the kinds of the base (false) or bonus (true) list, each
    // with its amount per hour.
    UIElement* _createProductionLine(bool bonus);

    gameAPI::Resources mProduction;
    gameAPI::Resources mProductionBonus;
    gameAPI::Resources mToCollect;
};

} // namespace war_base::ui
