// The least of the premium shop popup that the popup queue opens by name:
// its page name, its parameter, the mark of an automatic opening and the
// flag of a forced offer on screen. Main thread only.
#pragma once

#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <memory>

namespace shop::ui {

class ShopByHardPopup {
public:
    enum class ShopTypeEnum : int {
        temp = 0,
        discount = 1,
        gold = 2,
        contracts = 3,
        subscriptions = 4,
        progress = 5,
        contract_subscriptions = 6,
    };

    // The tab (or selection kind) with the offer or the goods it shows, and
    // two values the popup takes only inside 0..2 and 0..4 (the subscription
    // type); 3 and 5 leave the popup's own defaults.
    struct PopupParam {
        ShopTypeEnum shopType = ShopTypeEnum::temp;
        std::shared_ptr<api::ShopOffer> offer;
        std::shared_ptr<api::ShopGoods> goods;
        int value = 3;
        int subscriptionType = 5;
    };

    static const char* getPageName() { return "ShopByHardPopup"; }
    // The next showing was not asked for by the player; its close clears it.
    static void setAutoOpened(bool autoOpened);
    static bool isAutoOpened();
    // Hands the shown popup the value a tap asked for (2: the gold tab).
    static void selectTab(int value);
    // The last value handed over; -1 before any.
    static int getSelectedTab();
    // A forced offer is on screen: the offer confirm popups report what the
    // player does with it.
    static void setForcedOfferShown(bool shown);
    static bool isForcedOfferShown();
};

} // namespace shop::ui
