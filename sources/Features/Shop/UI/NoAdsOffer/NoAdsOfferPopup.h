// "NoAdsOfferPopup": the shop's no-ads offer by itself, its card on a dark
// panel with two texts on it, bought through the shared purchase road;
// opened in place of a forced video (with the play-with-ads button) or from
// the battle page. Main thread only; the page registry owns the popup, the
// popup shares the offer with the shop.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/UI/NoAdsOfferPopupParams.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

#include <memory>

namespace shop::ui {

class NoAdsOfferPopup : public PopupPage, public IShopOffersUI, public NoAdsOfferPopupParams {
public:
    using ParamTypes = PageParamTypes<PopupParam>;
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    void onBackButtonPressed() override;
    void _onOfferButton(int action, const void* data) override;

protected:
    void _onShow() override;
    void _onHideAnimFinished() override;
    // Refuses a parameter other than PopupParam, an empty offer and a chain
    // step.
    bool _validateCreationParam(Params& params) override;

private:
    std::shared_ptr<api::ShopOffer> mOffer;
    bool mWithAdsButton = false;
};

} // namespace shop::ui
