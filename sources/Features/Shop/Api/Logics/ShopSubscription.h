// The contract subscriptions of the premium shop: up to five store
// subscriptions from the remote config "contract_subscriptions", each with a
// one-time activation reward (extra base builders among it), daily rewards,
// a discount figure and a picture; which run or are paused comes from the
// owner state. Main thread only; the Shop feature owns it, get() answers null
// without the Shop, and pictures are held by the logic.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/offer_images.h"

#include <array>
#include <functional>
#include <memory>

class Material;

namespace plist {
class Elem;
}
namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

class ShopSubscription : public gameAPI::Purchasable {
public:
    // The protocol's subscriptions 1 to 5 less one; None for no subscription.
    enum class SubscriptionType : int {
        Contract1 = 0,
        Contract2 = 1,
        Contract3 = 2,
        Contract4 = 3,
        Contract5 = 4,
        None = 5,
    };
    static constexpr int kNumTypes = 5;
    // Remote config "contract_subscriptions".
    static constexpr int kConfig = 18;
    // The purchase kind of a subscription; its index is the type.
    static constexpr int kPurchaseKind = 13;
    // More builders than this in one entry are taken for a broken config.
    static constexpr int kMaxBuildersCount = 100;

    struct SubscriptionInfo {
        // A config entry exists for the type.
        bool isAvailable = false;
        bool isActive = false;
        // Runs on the server but is paused.
        bool isSuspended = false;
        String productKey;
        int autoPopupPriority = 0;
        // Holds one builder item per configured builder.
        gameAPI::Reward activationReward;
        gameAPI::Reward dailyReward;
        int buildersCount = 0;
        int discountPercents = 0;
        // Null until the picture arrived.
        offer_images::HeldMaterial image;
        // Kept while the image loader works; the loader holds it weakly.
        std::shared_ptr<offer_images::Handler> imageHandler;
    };
    using Callback = std::function<void(bool)>;

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopSubscription* get();

    // The popup settings, then, where the platform sells subscriptions, each
    // configured type with the owner's running and paused ones. Always true.
    bool load(const proto_vantor::OwnerEnterResponse& response);

    // Subscriptions are sold on this platform, their shop tab is shown and
    // the campaign reached the configured mission.
    static bool isFeatureAvailable();
    // Offered, and every available type has its picture.
    bool isReady() const;
    // Some type is sold, so that the subscriptions' popup has one to show.
    bool isOnOffer() const;

    // Each reports a type outside 0..4 and answers false, 0 or empty.
    bool isAvailable(SubscriptionType type) const;
    String getProductKey(SubscriptionType type) const;
    String getPriceText(SubscriptionType type) const;
    float getDollarPrice(SubscriptionType type) const;
    int getBuildersCount(SubscriptionType type) const;
    int getDiscountPercents(SubscriptionType type) const;
    // A copy of the activation reward, else of the daily one.
    gameAPI::Reward getReward(SubscriptionType type, bool activation) const;
    // No check: callers pass a valid type.
    Material* getImage(SubscriptionType type) const {
        return mSubscriptionInfos[static_cast<size_t>(type)].image.get();
    }
    // None when no type sells the product.
    SubscriptionType findTypeByProductKey(const String& productId) const;

    PurchaseError checkPurchase(SubscriptionType type);
    // Starts the store purchase; the callback gets whether it went through.
    // False, with nothing started and the callback dropped, for an invalid
    // type, while a purchase runs or when the store refused to start.
    bool buy(SubscriptionType type, Callback callback);

    // Stores the flag; the first time it becomes true the offers logic checks
    // the offers seen.
    void setPopupSeen(bool seen);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopSubscription* create();
        static void remove();
    };

    std::array<SubscriptionInfo, kNumTypes> mSubscriptionInfos{};
    int mPopupPriority = 0;
    bool mPopupSeen = false;

private:
    const SubscriptionInfo* _find(SubscriptionType type) const;
    void _requestImage(SubscriptionType type, const plist::Elem& entry);

    SubscriptionType mPendingType = SubscriptionType::None;
    Callback mCallback;
};

} // namespace shop::api
