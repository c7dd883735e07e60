// A VIP safe: it gathers the VIP parts of one quest list's rewards until the
// player opens it, for free with the VIP ability of its list or once bought
// through the store (for a while after the account's creation at a
// discount). Main thread only; its quests logic owns each safe.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace proto_vantor::rewards {
class VipSafe;
enum VipSafeTypes : int;
} // namespace proto_vantor::rewards

class Timer;

namespace rewards_logic::api {

class SafeBox : public gameAPI::Purchasable {
public:
    // The quest list or the idle quests a safe rewards.
    enum class Type : int {
        DailyQuests = 0,
        WeeklyQuests = 1,
        CampaignQuests = 2,
        IdleQuests = 3,
        Num = 4,
    };
    // The seller kind a bought safe announces with event 221.
    static constexpr int kPurchaseKind = 8;
    // The store product of a safe without a discount.
    static const String kProductId;

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::rewards::VipSafeTypes typeToProto(Type type);
    // The VIP ability that opens the safe for free; Num after a report for
    // an invalid type.
    static vip::api::VipFacts::LevelAbility typeToVipAbility(Type type);
    // The store's price text of the regular product.
    static String getPriceText();

    SafeBox();
    ~SafeBox() override;

    // The server's safe: its type, contents and bought flag, and the
    // type's discount from the "vip" config. False, after a report, for a
    // type outside the four.
    bool load(const proto_vantor::rewards::VipSafe& message);

    Type getType() const { return mType; }
    const gameAPI::Reward& getReward() const { return mReward; }
    bool isBought() const { return mIsBought; }
    // The contents were taken, or there was nothing to take.
    bool isOpened() const { return mOpened; }
    // Not opened, and the VIP ability of the type or a purchase opens it.
    bool canOpen() const;
    // Adds the items, merged; false, after a report, once opened.
    bool addReward(const gameAPI::Reward& reward);
    // Collects the contents (and with `sendAction` tells the server);
    // false, after a report, when it cannot open.
    bool open(bool sendAction);

    // Starts buying the safe; `callback` learns whether it was bought. A
    // second call while one runs is refused at once (false, and its
    // callback told false), leaving the running purchase alone.
    bool buy(std::function<void(bool)> callback);
    // The discounted product while the discount lasts, else kProductId.
    const String& getProductId() const;
    PurchaseError getBuyError() { return checkPurchase(getProductId()); }

    bool isSaleActive() const;
    int getSalePercent() const { return mSalePercent; }
    // Seconds until the discount ends; 0 once it has.
    uint32_t getSaleSecondsLeft() const;
    String getSalePriceText() const;

    PurchaseError checkPurchase(const String& itemId) override;
    bool onPurchaseFinished(bool success, const String& itemId) override;
    bool getPurchaseInfo(const String& itemId, gameAPI::PurchaseInfo& info) override;

private:
    friend struct SafeBoxTesting;

    // Either product of this safe, or the one its saved purchase started.
    bool _isOwnProduct(const String& itemId) const;
    bool _isMarkedAsPurchasing() const;
    void _loadSale();
    void _finishPurchase(bool success);

    Type mType = Type::Num;
    gameAPI::Reward mReward;
    bool mIsBought = false;
    bool mOpened = false;
    bool mIsPurchasing = false;
    std::function<void(bool)> mBuyCallback;
    uint32_t mStartBuyRequest = 0;
    int64_t mSaleEndTime = 0;
    // Stops the discount's timer with the safe or its next load.
    Timer::Owner mSaleTimer;
    int mSalePercent = 0;
    bool mIsSaleAvailable = false;
    String mSaleProductId;
    // Answers of requests and timers reach the safe only while it lives.
    std::shared_ptr<SafeBox*> mSelf;
};

// Puts a safe into a state directly, for pages that show safes.
struct SafeBoxTesting {
    static void setSale(SafeBox& box, int percent, const String& productId, int64_t endTime);
    static void setOpened(SafeBox& box, bool opened) { box.mOpened = opened; }
};

} // namespace rewards_logic::api
