// "ShopProfitOffersConfirmPopup": what one discount offer gives, how many are
// left, and the button that confirms its purchase through the shop's
// callback; it records that the player saw and started the offer while the
// shop presents offers. Main thread only; the page manager owns the popup,
// which refers to the offer by uid only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"

#include <functional>

namespace shop::ui {

class ShopProfitOffersConfirmPopup : public PopupPage {
public:
    struct PopupParam {
        String offerId;
        // Its result says whether the popup may close.
        std::function<bool()> onConfirm;
        String popupId;
    };

    static const char* getPageName() { return "ShopProfitOffersConfirmPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    ShopProfitOffersConfirmPopup();
    ~ShopProfitOffersConfirmPopup() override;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    void _onConfirm();

    String mOfferId;
    std::function<bool()> mOnConfirm;
    String mPopupId;
};

} // namespace shop::ui
