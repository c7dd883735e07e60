// The daily activity reward (feature type 23): a day of slots, each with a
// free reward collected in order after a cooldown and a bonus reward that the
// purchasable bonus opens, a discount started once the supply is collected,
// and the renewal of every slot at the day's end. Events 210 (changed) and
// 211 (a free reward collected). Main thread only; the game context owns it.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace activity_reward::api {

class ActivityReward : public gameAPI::Feature, public gameAPI::Purchasable {
public:
    static constexpr Type kFeatureType = Type::ActivityReward;
    static constexpr unsigned short kChangedEvent = 210;
    static constexpr unsigned short kFreeCollectedEvent = 211;
    static constexpr unsigned short kSupplyChangedEvent = 209;
    static constexpr int kPurchaseKind = 7;
    static constexpr int kDayLength = 86400;
    static const String kProductId;
    static const String kDiscountProductId;

    struct Item {
        gameAPI::Reward reward;
        gameAPI::Reward bonusReward;
        // Server seconds from which the free reward may be collected.
        int64_t collectAt = 0;
    };

    // The context's feature; null without it.
    static ActivityReward* get();
    // Has the context make this feature for type 23 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    ~ActivityReward() override;
    Type getType() const override { return kFeatureType; }

    // The day has not ended (false before any load).
    bool isActive() const;
    bool hasUncollectedRewards() const;
    int getItemsCount() const { return static_cast<int>(mItems.size()); }
    // The first slot whose free reward is not collected; -1 when all are.
    int getCurrentItemIndex() const;
    // A bad index is reported and gives the shared empty reward, 0 or false.
    const gameAPI::Reward& getReward(int index, bool bonus) const;
    uint32_t getTimeToCollect(int index) const;
    bool isRewardCollected(int index, bool bonus) const;
    bool canCollectReward(int index, bool bonus) const;
    uint32_t getTimeToNextDay() const;
    bool isBonusPurchased() const { return mIsBonusPurchased; }
    int64_t getNextDayTime() const { return mNextDayTime; }
    bool isDiscountActive() const;
    int32_t getDiscountValue() const { return mDiscountValue; }
    uint32_t getDiscountTimeLeft() const;
    static const String& getProductId(bool discount);
    // The store's price text; empty when the store does not know it.
    static String getPriceText(bool discount);
    static int32_t getVipPoints();
    static gameAPI::Reward getPromoReward();

    // A reward that may not be collected is reported and changes nothing.
    void collectReward(int index, bool bonus);
    // Nothing without the bonus.
    void collectAllRewards();
    PurchaseError checkBonusPurchase();
    // The callback hears once whether the purchase paid; a call during a
    // running purchase is reported and never calls it.
    void buyBonus(std::function<void(bool)> callback);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    bool _isValidIndex(int index) const;
    void _createTimers();
    void _onNextDay();
    void _onSupplyChanged();
    const String& _productSoldNow() const { return getProductId(isDiscountActive()); }

    uint32_t mCooldown = 0;
    std::vector<Item> mItems;
    bool mIsWaitingPurchase = false;
    std::function<void(bool)> mPurchaseCallback;
    bool mIsBonusPurchased = false;
    int64_t mDiscountEndTime = 0;
    int32_t mDiscountValue = 0;
    int64_t mNextDayTime = 0;
};

} // namespace activity_reward::api
