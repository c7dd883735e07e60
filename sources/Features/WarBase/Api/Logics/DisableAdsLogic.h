// The time-limited no-ads offer: the store product "kru_ads_off" that
// switches advertising off and pays VIP points and gold, active until its end
// time or a successful purchase. Main thread only; the war base owns the
// logic, which keeps the buyer's callback until the purchase ends.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/Context/Protocol/Proto/ad_disabled_offer.pb.h"

#include <cstdint>
#include <functional>

namespace war_base::api {

class WarBase;

class DisableAdsLogic : public gameAPI::Purchasable {
public:
    static constexpr const char* kProductId = "kru_ads_off";
    static constexpr int kPurchaseKind = 10;
    // The remote config "ad_disabled_offer".
    static constexpr int kConfig = 5;

    explicit DisableAdsLogic(WarBase* owner) : mOwner(owner) {}

    // False without a message.
    bool load(const proto_vantor::AdDisabledOffer* offer);
    bool isOfferActive() const { return getSecondsLeft() != 0; }
    uint32_t getSecondsLeft() const;
    bool isSeen() const { return mSeen; }
    void markSeen();
    const char* getProductId() const { return kProductId; }
    // The store's localized price.
    String getPriceText() const;
    // "vip_points" and "gold" of config 5; 0 when absent.
    uint32_t getVipPointsAmount() const;
    uint32_t getGoldAmount() const;
    PurchaseError checkPurchase() { return checkPurchase(String(kProductId)); }
    // The callback hears once whether the purchase paid.
    void buy(std::function<void(bool)> callback);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

private:
    WarBase* mOwner;
    std::function<void(bool)> mCallback;
    bool mSeen = false;
    int64_t mEndTime = 0;
};

// The logic of the current war base; null without one.
DisableAdsLogic* getDisableAdsLogic();

} // namespace war_base::api
