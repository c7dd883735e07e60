// An arsenal's production: the orders queued against its maximum, the time the
// whole queue still runs, the progress of the order in work, the price and
// duration of one more order, and the buttons to order, cancel and see the
// tier chances. While orders run it refreshes itself once a second. Main
// thread only; the page manager owns the popup, the war base the arsenal.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

namespace war_base::api {
class ArsenalBuilding;
} // namespace war_base::api

namespace war_base::ui {

class ProductionEquipmentPopup : public PopupPage {
public:
    static const char* getPageName() { return "ProductionEquipmentPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<unsigned>;
    // An unsigned building id naming one of the player's arsenals.
    bool _validateCreationParam(Params& params) override;

protected:
    void _updateWindow(bool recreate);
    void _updateProductionContent(bool force);
    // 0..1 for the order in work.
    float _getProductionProgress() const;
    void _onProductionStart(unsigned int count);
    void _onProductionCancel();

private:
    // Looked up by id on each use: the war base owns its buildings.
    api::ArsenalBuilding* _arsenal() const;

    unsigned int mBuildingId = 0;
    bool mIsProducing = false;
    Timer::Owner mUpdateTimer;
};

} // namespace war_base::ui
