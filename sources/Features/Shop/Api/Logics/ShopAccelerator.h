// The shop accelerator: the weekly or monthly store subscription that, while
// it runs, gives seven bonuses read across the game. It takes its state from
// the player profile and from store answers naming one of its two products.
// Main thread only; the Shop feature owns it, get() answers null without it.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"

#include <array>
#include <cstdint>
#include <functional>

namespace proto_vantor {
class PlayerProfile;
}

namespace shop::api {

class ShopAccelerator : public gameAPI::Purchasable {
public:
    enum class BonusType : int {
        GeneratorsSpeed = 0,
        CampaignReward = 1,
        SecondCampaignReward = 2,
        EventReward = 3,
        IdleQuestAddCount = 4,
        UnitSummonPrice = 5,
        ShopBySoftPrice = 6,
        Num = 7,
    };
    enum class SubscriptionType : int { Weekly = 0, Monthly = 1, None = 2 };
    // Remote config "shop_accelerator".
    static constexpr int kConfig = 45;

    // The Shop feature's accelerator; null without the Shop.
    static ShopAccelerator* get();
    // The bonus now: 0 without the Shop or while none runs; an invalid type
    // is reported and gives 0.
    static int getBonus(BonusType type);
    // "generators_speed" ... "shop_by_soft_price"; empty after a report.
    static const char* bonusTypeToString(BonusType type);
    // The type selling `productId`; None with a report for another one.
    static SubscriptionType stringToSubscriptionType(const String& productId);
    // The same without the report.
    static SubscriptionType findTypeByProductId(const String& productId);
    // Empty after a report for None or an invalid type.
    static String getProductId(SubscriptionType type);
    static String getPriceText(SubscriptionType type);
    // The configured value, whether or not an accelerator runs; a missing
    // key is reported and gives 0.
    static uint32_t readBonusFromConfig(BonusType type);
    static void openSubscriptionSettings();

    struct testing {
        // A bonus getBonus answers whatever runs, for tests of its readers;
        // reset() drops every one.
        static void setBonus(BonusType type, int percent);
        static void reset();
    };

    ShopAccelerator() = default;
    ~ShopAccelerator() override = default;

    // False only for a null profile.
    bool load(const proto_vantor::PlayerProfile* profile);
    // Runs `type` until `expiry`; a renewing period that has passed moves one
    // period ahead, a cancelled one stays cleared.
    void activate(SubscriptionType type, int64_t expiry, bool canceled);

    // A canceled subscription's end is near: a timer will switch it off.
    bool isDeactivationPending() const { return mDeactivationTimer.isActive(); }

    // Starts the store purchase of `type`; the callback gets whether it went
    // through. False, with nothing started and the callback dropped, for
    // None or an invalid type, while a purchase runs or when the store
    // refused to start.
    bool buy(SubscriptionType type, std::function<void(bool)> callback);

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

    SubscriptionType mActiveType = SubscriptionType::None;
    bool mIsCanceled = false;
    int64_t mExpiryTime = 0;

private:
    void _clear();
    SubscriptionType _typeOfItem(const String& item) const;

    std::array<uint32_t, static_cast<size_t>(BonusType::Num)> mBonuses{};
    Timer::Owner mDeactivationTimer;
    SubscriptionType mPendingType = SubscriptionType::None;
    std::function<void(bool)> mPendingCallback;
};

} // namespace shop::api
