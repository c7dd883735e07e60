// The least of the premium shop popup that the popup queue opens by name:
// its page name, its parameter and the mark of an automatic opening. Main
// thread only.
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

    struct PopupParam {
        ShopTypeEnum shopType = ShopTypeEnum::temp;
        std::shared_ptr<api::ShopOffer> offer;
    };

    static const char* getPageName() { return "ShopByHardPopup"; }
    // The next showing was not asked for by the player; its close clears it.
    static void setAutoOpened(bool autoOpened);
    static bool isAutoOpened();
    // Hands the shown popup the value a tap asked for (2: the gold tab).
    static void selectTab(int value);
    // The last value handed over; -1 before any.
    static int getSelectedTab();
};

} // namespace shop::ui
