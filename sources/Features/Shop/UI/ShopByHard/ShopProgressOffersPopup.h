// "ShopProgressOffersPopup": sells one progress offer, with what buying it
// unlocks (the gold reached now, the VIP points, the gold in all) and the buy
// button with the regular or discounted price and the discount count-down;
// a paid purchase closes it. Main thread only; the page manager owns the
// popup, the store holds its purchase callback weakly.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include <memory>

namespace shop::ui {

class ShopProgressOffersPopup : public PopupPage {
public:
    struct Param {
        api::ShopProgressOffersLogic::ShopType type = api::ShopProgressOffersLogic::ShopType::Num;
    };

    static const char* getPageName() { return "ShopProgressOffersPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    ShopProgressOffersPopup();
    ~ShopProgressOffersPopup() override;

    void _onShow() override;
    using ParamTypes = PageParamTypes<Param>;
    // Only a Param of a type 0..2.
    bool _validateCreationParam(Params& params) override;

private:
    void _onBuy();

    api::ShopProgressOffersLogic::ShopType mType = api::ShopProgressOffersLogic::ShopType::Num;
    Timer::Owner mTimer;
    std::shared_ptr<api::ShopProgressOffersLogic::Callback> mPurchaseCallback;
};

} // namespace shop::ui
