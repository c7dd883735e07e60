// The dollar shops of the premium shop: a daily, a weekly and a monthly list
// of server-made offers, each sold a limited number of times for a store
// product, for nothing ("free"), for a watched video ("advertising_offer") or
// for gold ("gold_offer"), and the purchase of one offer at a time: announced
// to the server, paid, granted and answered. Main thread only; the Shop
// feature owns it, get() answers null without the Shop; references it hands
// out live until the next load.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class DollarShops;
}

namespace shop::api {

class ShopProfitOffersLogic : public gameAPI::Purchasable {
public:
    // The protocol's dollar shop types less one; Num: in no shop.
    enum class ShopType : int { Daily = 0, Weekly = 1, Monthly = 2, Num = 3 };
    enum class ResultCode : int {
        Ok = 0,
        UnitsInventoryFull = 1,
        CommandersInventoryFull = 2,
        NotEnoughResources = 3,
        AdsNotAvailable = 4,
    };
    // The purchase kind of a dollar-shop offer; its index is the shop type.
    static constexpr int kPurchaseKind = 4;
    static constexpr const char* kFree = "free";
    static constexpr const char* kAdvertising = "advertising_offer";
    static constexpr const char* kGold = "gold_offer";
    // The offer wall's uid, never listed.
    static constexpr const char* kTapjoyOffer = "tapjoy_offer";
    // The Shop's saved uid of the offer whose store purchase started last.
    static constexpr const char* kSavedGroup = "shop_profit";
    static constexpr const char* kSavedName = "offer_uid";

    struct Offer {
        String uid;
        // The shop's end time when loaded: a later shop's offers are new.
        int64_t seenStamp = 0;
        uint32_t availableCount = 0;
        String productId;
        gameAPI::Reward reward;
        String oldProductId;
        uint32_t profitability = 0;
        bool isSeen = false;
        // The protocol carries no gold price: gold offers cost 0, which no
        // player can pay.
        uint32_t goldPrice = 0;
    };
    struct DollarShopData {
        int64_t updateAt = 0;
        // In priority order.
        std::vector<String> offerUids;
        bool hasFreeOffer = false;
    };
    using Callback = std::function<void(bool, const gameAPI::Reward&)>;

    // The Shop feature's member; null without the Shop.
    static ShopProfitOffersLogic* get();

    // Appends the three shops' offers by priority; an offer whose uid is
    // already known is reported and left out. Always true.
    bool load(const proto_vantor::DollarShops& shops);

    // Starts the purchase; the callback later gets (true, the reward) or
    // (false, an empty reward). False, reported, when the offer cannot be
    // bought now; false, with nothing sent, when the store or the video did
    // not start.
    bool startBuy(const String& uid, Callback callback);
    PurchaseError isReadyToBuy(const String& uid) const;
    ResultCode canBuy(const String& uid) const;

    // Each reports an invalid type and answers empty, 0 or false.
    const std::vector<String>& getOfferUids(ShopType type) const;
    uint32_t getSecondsLeft(ShopType type) const;
    bool hasUnseenOffers(ShopType type) const;
    // Every offer of the shop becomes seen, and stays so until the shop ends.
    void markSeen(ShopType type);
    bool hasFreeOffer(ShopType type) const;
    void updateFreeOffersFlags();
    // Every shop has offers and one of them can be bought now.
    bool hasOffersToBuy() const;
    // Value + 1; 0 after a report for an invalid type.
    static int shopTypeToProto(ShopType type);

    // By uid; a uid without an offer answers 0, false or empty, the offer
    // wall's uid its fixed answers.
    uint32_t getAvailableCount(const String& uid) const;
    static bool isTapjoyOffer(const String& uid) { return uid == kTapjoyOffer; }
    const gameAPI::Reward& getReward(const String& uid) const;
    String getPriceText(const String& uid) const;
    String getOldPriceText(const String& uid) const;
    uint32_t getProfitability(const String& uid) const;
    String getProductId(const String& uid) const;
    uint32_t getGoldPrice(const String& uid) const;
    bool isFree(const String& uid) const { return getProductId(uid) == kFree; }
    bool isGoldOffer(const String& uid) const { return getProductId(uid) == kGold; }
    bool isAdvertisingOffer(const String& uid) const { return getProductId(uid) == kAdvertising; }

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

private:
    Offer* _getOfferByUID(const String& uid);
    const Offer* _getOfferByUID(const String& uid) const;
    // The first shop listing the uid; Num, reported, when none does.
    ShopType _getShopTypeOfOffer(const String& uid) const;
    // Both run `continuation` on the server's answer.
    void _startBuyImpl(const Offer& offer, std::function<void()> continuation);
    void _cancelBuyImpl(const char* reason, const String& uid, const String& productId,
                        std::function<void()> continuation);
    void _finishPurchase(bool success);
    void _rollBack();
    // The uid of a store purchase started before a restart, with the key it
    // was saved under.
    String _savedUid(const char*& group) const;

    std::array<DollarShopData, static_cast<size_t>(ShopType::Num)> mDollarShops;
    std::vector<Offer> mOffers;
    String mPurchasingUid;
    String mPurchasingProductId;
    Callback mCallback;
    // Kept while the video runs; the ads logic holds it weakly.
    std::shared_ptr<std::function<void(bool)>> mAdsCallback;
    // The start or cancel request under way; it dies with the logic.
    gameAPI::protocol::Handle mRequest;
    // A refused store start answers inside purchaseWithContinue.
    bool mStartingStorePurchase = false;
};

} // namespace shop::api
