// "ShopBySoftConfirmPopup": one soft-shop slot in detail (a resource, unit,
// equipment or commander with its card and description), its price and a
// Buy button that buys one item or lets the amount chooser pick how many.
// Locked and sold-out slots only show their goods. Main thread only; the
// page manager owns the popup, which owns the opener's buy callback.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"

#include <functional>
#include <string>

namespace shop::ui {

class ShopBySoftConfirmPopup : public PopupPage {
public:
    struct PopupParam {
        api::ShopBySoft::ShopType type = api::ShopBySoft::ShopType::Num;
        // An open slot below the shop's slot count, else a locked-slot entry.
        unsigned int index = 0;
        // Buys that many items and answers whether the purchase went
        // through; empty where the slot cannot be bought.
        std::function<bool(unsigned int)> onBuy;
    };

    static const char* getPageName() { return "ShopBySoftConfirmPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    ShopBySoftConfirmPopup();
    ~ShopBySoftConfirmPopup() override;

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    void _onBuyButton();
    void _buy(unsigned int amount);

private:
    void _createGoods(UIElement* skin, UIElement* content, const gameAPI::Reward& reward);

    api::ShopBySoft::ShopType mType = api::ShopBySoft::ShopType::Num;
    unsigned int mIndex = 0;
    std::function<bool(unsigned int)> mOnBuy;
};

} // namespace shop::ui
