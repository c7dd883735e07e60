// What the openers of the premium shop see of it: its page name, its tab
// kinds and tab identity, its opening parameter, the program-wide offers-popup
// flag, the names it gives its tab buttons and cards, and the one operation a
// caller may run on the open shop. The popup derives from it. Main thread
// only; values are copied, offers shared.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"

#include <memory>

namespace shop::ui {

class ShopByHardPopupParams {
public:
    enum class ShopTypeEnum : int {
        temp = 0,
        discount = 1,
        gold = 2,
        contracts = 3,
        subscriptions = 4,
        progress = 5,
        contract_subscriptions = 6,
        Num = 7,
    };

    // A tab's identity: its kind and, for a temp-offers tab, the first offer
    // of that tab.
    struct ShopType {
        ShopType() = default;
        ShopType(ShopTypeEnum kind) : shopTypeEnum(kind) {}
        ShopType(ShopTypeEnum kind, std::shared_ptr<api::ShopOffer> tabOffer)
            : shopTypeEnum(kind), offer(std::move(tabOffer)) {}

        // Same kind; for temp the two offers belong to one offers tab.
        bool operator==(const ShopType& other) const;
        // Same kind, and one offers tab when both offers are set.
        bool matches(const ShopType& other) const;
        // By kind, then by offer id when both offers are set.
        bool operator<(const ShopType& other) const;

        ShopTypeEnum shopTypeEnum = ShopTypeEnum::Num;
        std::shared_ptr<api::ShopOffer> offer;
    };

    struct PopupParam {
        ShopType shopType;
        // 0..2 selects the discount sub-shop; 3 keeps the current one.
        api::ShopProfitOffersLogic::ShopType profitOffersType = api::ShopProfitOffersLogic::ShopType::Num;
        // 0..4 the contract subscription to point at; 5 none.
        api::ShopSubscription::SubscriptionType subscriptionType = api::ShopSubscription::SubscriptionType::None;
        // The goods the buildings offer icon opened the shop for.
        std::shared_ptr<api::ShopGoods> goods;
    };

    static const char* getPageName() { return "ShopByHardPopup"; }

    // Set while the shop presents an offer on its own (opened by the popup
    // queue, or an offer inside the defeat debriefing); the shop clears it
    // when it closes.
    static bool isOffersPopupMode();
    static void setOffersPopupMode(bool offersPopupMode);

    // "ShopByHardButton_<kind>_<offer id>" ("" without an offer).
    static String getTabButtonName(ShopTypeEnum kind, const String& offerId);
    // "ShopByHardOffer_<offer id>".
    static String getOfferElemName(const String& offerId);
    // "" with a report for Num and above.
    static String toString(ShopTypeEnum kind);
    // Num with a report for an unknown or empty name; null reads as "null".
    static ShopTypeEnum toShopTypeEnum(const char* name);

    // Selects the tab when the column shows it; nothing otherwise.
    virtual void _selectTab(ShopType type) = 0;

protected:
    virtual ~ShopByHardPopupParams() = default;
};

} // namespace shop::ui
