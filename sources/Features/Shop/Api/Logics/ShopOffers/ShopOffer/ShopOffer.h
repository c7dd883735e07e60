// One offer of the premium shop, sold for a store product, for nothing
// ("free"), for gold ("gold_offer") or for a watched video
// ("advertising_offer"), and the whole purchase of itself: its checks, the
// server's start and cancel requests, the store payment or the video, the
// reward and the buyer's answer. As a store seller it also claims a payment
// of its product that arrives after a restart, through the saved id of the
// offer whose store purchase started last. Main thread only; offers are
// shared, an offer owns its contents and holds its tab and its buyer's
// callback only weakly.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Material;

namespace proto_vantor {
class Offer;
class LocalisedContent;
} // namespace proto_vantor

namespace shop::api {

class ShopOfferContent;
class ShopOffersTab;

// One thing an offer sells, as the HUD lists it: its reward and its end
// (server seconds).
struct ShopGoods {
    gameAPI::Reward reward;
    int64_t endTimestamp = 0;
};

class ShopOffer : public gameAPI::Purchasable {
public:
    enum class ResultCode : int {
        Ok = 0,
        NoUnitSlots = 1,
        NoCommanderSlots = 2,
        NotEnoughGold = 3,
        VideoUnavailable = 4,
        NotReady = 5
    };
    using BuyCallback = std::function<void(bool success, const gameAPI::Reward& reward)>;

    // The purchase kind of event 221 and of the claim.
    static constexpr int kPurchaseKind = 5;
    static constexpr const char* kFree = "free";
    static constexpr const char* kAdvertising = "advertising_offer";
    static constexpr const char* kGold = "gold_offer";
    // The Shop's saved id of the offer whose store purchase started last.
    static constexpr const char* kSavedGroup = "shop_offers";
    static constexpr const char* kSavedName = "offer_uid";

    ShopOffer();
    ~ShopOffer() override;

    // Store seller: items are the store's names of the offer's product.
    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    virtual bool load(const proto_vantor::Offer& offer);
    // The load worker: `tabId` replaces the offer's own when given; the short
    // form takes no reward and no content.
    bool loadOffer(const proto_vantor::Offer& offer, const String& tabId, bool full, bool requireTab);
    void _addContent(const proto_vantor::Offer& offer, const proto_vantor::LocalisedContent& content,
                     unsigned int kind);

    void setTab(const std::shared_ptr<ShopOffersTab>& tab) {
        mTab = tab;
        mTabView = tab.get();
    }
    std::shared_ptr<ShopOffersTab> getTab() const { return mTab.lock(); }
    void setSeenLocally(bool seen) { mIsSeenLocally = seen; }
    void setSeen(bool seen) { mIsSeen = seen; }
    void markRemoved() { mIsRemoved = true; }
    // Its Shop is gone: store answers no longer reach it and it sells
    // nothing more; the next Shop's offer of the same id takes its place.
    void detachFromShop();
    // Ends the offer now when every building already stands where the
    // headquarters level it rewards allows.
    void checkHqLevelReward();

    virtual gameAPI::Reward getReward() const { return mReward; }
    virtual Material* getBackgroundMaterial() { return getBackgroundMaterial(0); }
    virtual bool isContentReady() const;
    // Whether the offer lists now; `boughtSteps` counts a chain's bought steps.
    bool isAvailable(bool check, bool second, int* boughtSteps);
    // The same at a server time that a listing reads once for all its offers.
    virtual bool isAvailableAt(bool check, bool second, int* boughtSteps, int64_t now);

    String getPriceText() const;
    // A step of an offers chain.
    bool isChainOffer() const { return _isChainOffer(); }
    String getOldPriceText() const;
    String getName() const;
    Material* getIconMaterial() const;
    Material* getBackgroundMaterial(int kind);
    bool hasIcon() const;
    bool isContentOfKindReady(unsigned int kind, bool needBackground) const;
    void releaseBackgrounds();
    bool isStoreProduct() const;
    bool isActive() const;

    PurchaseError isReadyToBuy();
    ResultCode canBuy();
    // True when the purchase started; the buyer is answered only while it
    // keeps its callback alive. Refused while this offer is purchasing.
    bool startBuy(const std::shared_ptr<BuyCallback>& callback);

    // What the HUD reads and tests set.
    const String& getId() const { return mId; }
    void setId(String id) { mId = std::move(id); }
    int64_t getEndTimestamp() const { return mEndTime; }
    void setEndTimestamp(int64_t timestamp) { mEndTime = timestamp; }
    uint32_t getAvailableCount() const { return mAvailableCount; }
    void setAvailableCount(uint32_t count) { mAvailableCount = count; }
    const std::vector<std::shared_ptr<ShopGoods>>& getGoods() const { return mGoods; }
    void addGoods(std::shared_ptr<ShopGoods> goods) { mGoods.push_back(std::move(goods)); }

    String mId;
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    uint32_t mAvailableCount = 0;
    String mProductId;
    gameAPI::Reward mReward;
    String mOldPriceProductId;
    bool mIsSeenLocally = false;
    bool mIsSeen = false;
    uint32_t mSeenPriority = 0;
    uint32_t mPriority = 0;
    String mTabIDBackend;
    uint32_t mGoldPrice = 0;
    bool mIsRemoved = false;

protected:
    virtual void _onBought();
    virtual bool _isChainOffer() const { return false; }
    virtual void _cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done);
    virtual void _startBuyImpl(std::function<void()> done);
    // True when the video started; its handler then finishes the purchase.
    virtual bool _startShowAds();

    void _startBuy(const std::function<void()>& done);
    void _finishPurchase(bool success);
    bool _isAvailable(bool check, bool needPurchasesLeft, bool needTimeLeft, int64_t now);
    // What the kinds shown on their own need: the content loaded, not
    // removed, before the end and purchases left.
    bool _passesShowTest() const;
    // `work` runs only while this offer lives.
    std::function<void()> _whileAlive(std::function<void()> work);

    std::weak_ptr<ShopOffersTab> mTab;
    // mTab's tab, read in place while mTab has not expired: a listing weighs
    // every offer and taking a reference each time is its dearest step.
    const ShopOffersTab* mTabView = nullptr;
    std::vector<std::shared_ptr<ShopOfferContent>> mContents;
    String mBuyingProductId;
    std::weak_ptr<BuyCallback> mBuyCallback;
    std::shared_ptr<std::function<void(bool)>> mAdsHandler;

private:
    // The first content of a kind; null without one.
    ShopOfferContent* firstContentOfKind(unsigned int kind) const;
    // A failed or given-up store purchase: tell the server, then the buyer.
    void _cancelAndFinish(const String& productId);
    // Drops the purchase state without a word to the server or the buyer.
    void _rollBack();

    bool mStartingStorePurchase = false;
    bool mDetached = false;
    // Request and video callbacks hold it weakly.
    std::shared_ptr<ShopOffer*> mSelf;
    std::vector<std::shared_ptr<ShopGoods>> mGoods;
};

} // namespace shop::api
