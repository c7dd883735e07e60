// "ShopOfferConfirmPopup": what an offer gives (its reward cards, the three
// days of a retention offer, or the headquarters upgrade of a building
// offer) with one button, the price, the collect action or a count-down. It
// records that the player saw the offer and started buying it, runs the
// purchase road's callback and closes. Main thread only; the page manager
// owns the popup, which holds its own reference to the offer.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace shop::ui {

class ShopOfferConfirmPopup : public PopupPage {
public:
    struct PopupParam {
        // 0 or 1; the popup refuses 2 and more.
        int kind = 7;
        std::shared_ptr<api::ShopOffer> offer;
        std::function<void()> onBuy;
        String popupId;
        // -1 buys; 1 or 2 collects that reward of a retention offer.
        int rewardIndex = -1;
        gameAPI::Feature::Type source = gameAPI::Feature::Type::Num;
        bool canBuyNow = true;
    };

    static const char* getPageName() { return "ShopOfferConfirmPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    // Above this the reward cards and the retention days scroll.
    static constexpr float kMaxCardsHeight = 400.0f;
    static constexpr float kMaxRetentionHeight = 440.0f;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    UIElement* _createRewardLayout();
    UIElement* _createRetentionLayout();
    UIElement* _createBuildingsLayout();
    UIElement* _createSkin(const glm::vec2& size);
    UIElement* _createButton();
    UIElement* _createVideoWaitButton(int64_t waitEnd);
    // The end of a chain offer's video wait (server seconds); 0 without one.
    int64_t _getVideoWaitEnd() const;
    void _onBuy();

    PopupParam mParam;
    UIElement* mPaper = nullptr;
};

} // namespace shop::ui
