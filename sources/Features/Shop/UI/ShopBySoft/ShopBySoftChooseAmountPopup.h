// "ShopBySoftChooseAmountPopup": picks how many items of one soft-shop slot
// to buy, showing the goods and the total price for the amount; it answers
// the amount as an unsigned int result and buys nothing itself. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftConfirmPopup.h"

namespace shop::ui {

class ShopBySoftChooseAmountPopup : public PopupPage {
public:
    // The most the chooser offers: the shop logic buys at most this many.
    static constexpr int kMaxAmount = 9999;
    // What the max button adds.
    static constexpr int kMaxStep = 999;

    static const char* getPageName() { return "ShopBySoftChooseAmountPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    ShopBySoftChooseAmountPopup();
    ~ShopBySoftChooseAmountPopup() override;

    void _onShow() override;
    using ParamTypes = PageParamTypes<ShopBySoftConfirmPopup::PopupParam>;
    bool _validateCreationParam(Params& params) override;

    void _changeAmount(int step);
    void _confirmAmount();

    int getAmount() const { return mAmount; }
    int getMax() const { return mMax; }

private:
    api::ShopBySoft::ShopType mType = api::ShopBySoft::ShopType::Num;
    unsigned int mIndex = 0;
    int mMax = 0;
    int mAmount = 1;
};

} // namespace shop::ui
