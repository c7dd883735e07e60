// The shop's progress offers: three one-time store packs (campaign, HQ and
// units) whose items unlock at milestones of their kind and are collected
// one at a time once the pack is bought; new milestones put a pack on sale
// for a while. Main thread only; the Shop feature owns it, the testing maker
// keeps one for the feature's callers, get() answers null without either.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class ProgressOffers;
}

namespace shop::api {

class ShopProgressOffersLogic : public gameAPI::Purchasable {
public:
    // 3 is none, and every kind in the queries over a set.
    enum class ShopType : int { Campaign = 0, Hq = 1, Unit = 2, Num = 3 };
    // Also the price variant: 2 is the regular price.
    enum class DiscountType : int { NewPlayers = 0, Sale = 1, None = 2 };
    // Remote config "progress_offers".
    static constexpr int kConfig = 40;
    static constexpr int kPurchaseKind = 6;
    static constexpr size_t kMaxItems = 16;

    struct Item {
        int index = 0;
        ShopType type = ShopType::Num;
        // The campaign's country, the HQ level or the unit level.
        int conditionValue = 0;
        int conditionMission = 0;
        gameAPI::Reward reward;
        bool isCollected = false;
        bool isAchieved = false;
    };
    struct ShopInfo {
        std::vector<Item> items;
        bool isPurchased = false;
        int64_t discountAvailableUntil = 0;
        DiscountType discountType = DiscountType::None;
    };
    using Callback = std::function<void(bool)>;

    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopProgressOffersLogic* get();

    static const char* shopTypeToString(ShopType type);
    static String getPurchaseId(ShopType type, DiscountType variant);
    // The kind whose config names the product, sale first; Num when none.
    static ShopType findByPurchaseId(const String& productId, DiscountType& variant);
    static int getVipPoints();
    static bool isConditionReached(const Item& item);

    bool load(const proto_vantor::ProgressOffers& offers);

    // Each reports an invalid kind or index and answers the neutral value.
    const ShopInfo& getShopInfo(ShopType type) const;
    bool isPurchased(ShopType type) const { return getShopInfo(type).isPurchased; }
    const gameAPI::Reward& getReward(ShopType type, int index) const;
    // The running discount's type, None when none runs.
    DiscountType getDiscountType(ShopType type) const;
    uint32_t getDiscountSecondsLeft(ShopType type) const;
    String getPriceText(ShopType type) const;
    String getOldPriceText(ShopType type) const;
    uint64_t getGoldAmount(ShopType type, bool withUnreached) const;

    PurchaseError checkPurchase(ShopType type, DiscountType variant);
    // Starts the store purchase; the callback, held weakly, hears whether it
    // was paid. False, with nothing started, while a purchase runs or when
    // the store refused to start.
    bool buy(ShopType type, DiscountType variant, const std::shared_ptr<Callback>& callback);
    // Refused (false, with a report) for a pack not bought, an item not
    // reached or one already collected.
    bool collectReward(ShopType type, int index);

    // Marks newly reached items; new milestones start a discount when none
    // runs.
    void checkProgress(ShopType type);
    bool isAllCollected(ShopType type) const;
    bool hasRewardToCollect(ShopType type) const;
    bool hasNewReachedReward(ShopType type) const;
    void markRewardsSeen(ShopType type);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    // The kinds checkProgress was asked about, in order.
    const std::vector<int>& getProgressed() const { return mProgressed; }

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopProgressOffersLogic* create();
        static void remove();
    };

private:
    ShopInfo* _find(ShopType type);
    // The kinds a query over `type` covers.
    static std::vector<ShopType> _kinds(ShopType type);
    void _clearPending();

    std::array<ShopInfo, 3> mShops;
    bool mStarted = false;
    ShopType mPendingType = ShopType::Num;
    DiscountType mPendingVariant = DiscountType::None;
    std::weak_ptr<Callback> mCallback;
    std::vector<int> mProgressed;
};

} // namespace shop::api
