// "LimitedByPopupOfferPopup": a shop offer that exists only as this popup,
// its card on a dark panel with a warning under it, bought through the
// shared purchase road; closing it asks first, since a declined offer is
// gone. Main thread only; the page registry owns the popup, the popup
// shares the offer with the shop.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

#include <memory>

namespace shop::ui {

class LimitedByPopupOfferPopup : public PopupPage, public IShopOffersUI {
public:
    using ParamTypes = PageParamTypes<std::shared_ptr<api::ShopOffer>>;
    static const char* getPageName() { return "LimitedByPopupOfferPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    void onBackButtonPressed() override;
    void _onOfferButton(int action, const void* data) override;

protected:
    void _onShow() override;
    void _onHideAnimFinished() override;
    // Refuses a parameter other than an offer, an empty one and a chain step.
    bool _validateCreationParam(Params& params) override;

private:
    void _showWarningPopup();

    std::shared_ptr<api::ShopOffer> mOffer;
};

} // namespace shop::ui
