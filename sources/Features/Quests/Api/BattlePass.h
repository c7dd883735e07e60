// The battle pass (feature type 9) and the base of the oil (10), VIP (11)
// and gold (38) passes: a season of checkpoints reached by points, each with
// a free and a premium reward, the premium track sold through the store,
// missing points sold for gold near the season's end, a season timer
// (event 206) and a downloaded banner. Main thread only; the game context
// owns the passes, get() answers null without them.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/battle_pass.pb.h"
#include "sources/Services/image_loader/image_loader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Material;

namespace battle_pass::api {

class BattlePass : public BattlePassFacts, public gameAPI::Purchasable {
public:
    static constexpr Type kFeatureType = Type::BattlePass;
    // Points were bought or the season's timer fired.
    static constexpr unsigned short kChangedEvent = 206;
    static constexpr uint32_t kMaxBuyCount = 1000000;

    struct Checkpoint {
        gameAPI::Reward reward;
        gameAPI::Reward premiumReward;
        // The points at which the checkpoint is reached.
        uint32_t condition = 0;
    };

    // The context's pass of type 9; null without it.
    static BattlePass* get();
    // Has the context make this pass for type 9 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    BattlePass();
    ~BattlePass() override;

    Type getType() const override { return kFeatureType; }
    int64_t getUpdateTimestamp() const override { return static_cast<int64_t>(mEndTimestamp); }

    // Checkpoints exist and the season's end lies ahead.
    bool isActive() const override;
    uint32_t getSecondsLeft() const;
    uint64_t getStartTimestamp() const { return mStartTimestamp; }
    uint64_t getEndTimestamp() const { return mEndTimestamp; }
    bool isPremium() const { return mIsPremium; }

    virtual gameAPI::resource::Type getPointsResourceType() const {
        return gameAPI::resource::Type::DogTagsBattlePassPoint;
    }
    virtual uint32_t getPoints() const;

    int getCheckpointsCount() const { return static_cast<int>(mCheckpoints.size()); }
    // A bad index is reported and gives 0.
    uint32_t getCheckpointCondition(int index) const;
    // A copy with the VIP bonus of types 9 and 10, marked collected when the
    // stored one is; a bad index is reported and gives an empty reward.
    gameAPI::Reward getReward(int index, bool premium, bool vipPreview) const;
    // The first checkpoint above the points; -1 when all are reached.
    int getCurrentCheckpointIndex() const;
    bool canCollectReward(int index, bool premium) const;
    // Grants the reward and records the owner action; false after a report
    // when it cannot be collected.
    bool collectReward(int index, bool premium);
    // A reached checkpoint holds a reward not collected (premium only when
    // bought); the season's end is not considered.
    bool hasRewardsToCollect() const;
    // Points still missing to the last checkpoint.
    uint32_t getPointsToFinish() const;

    // The config's gold per point: 1.0 after a report when missing,
    // negative or not finite.
    float getGoldPerPoint() const;
    // The config's buying window in seconds (72 hours when missing).
    uint64_t getBuyPointsDuration() const;
    // Points can be bought from this server time to the end; 0 when the
    // window is longer than the season's end timestamp.
    uint64_t getBuyPointsStartTime() const;
    bool isBuyPointsTimeReached() const;
    // Gold for `count` points, rounded up and saturated; empty after a
    // report for a count outside 1..1000000.
    gameAPI::Resources getBuyPointsPrice(int count) const;
    bool canBuyPoints(int count) const;
    // Spends the price, adds the points, sends 206 and records the action;
    // false after a report when they cannot be bought.
    bool buyPoints(int count);
    // The stored rewards (premium with premium bought) of the checkpoints
    // from the current one that the points plus `extraPoints` reach.
    gameAPI::Reward getRewardForPoints(uint32_t extraPoints) const;
    int getCheckpointsForPoints(uint32_t extraPoints) const;

    // `callback` hears once whether the store sold the premium track; a call
    // during a running purchase is reported and keeps the first callback.
    void buyPremium(std::function<void(bool)> callback);
    PurchaseError checkPremiumPurchase();
    String getPremiumPriceText() const;
    const String& getProductId() const { return mProductId; }

    // Null until downloaded.
    Material* getBanner() const { return mBanner; }
    // The banner material's name; empty before it is downloaded.
    std::string getBannerName() const;

    PurchaseError checkPurchase(const String& item) override;
    bool onPurchaseFinished(bool success, const String& item) override;
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override;

protected:
    explicit BattlePass(String productId);

    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    // The pass's own fields of the owner state, the first three steps of
    // the load; the rest is common.
    virtual const proto_vantor::BattlePass& _message(const proto_vantor::OwnerEnterResponse& response) const;
    // The section of "quests_battle_pass" with the price and window keys.
    virtual const char* _configSection() const { return "battle_pass"; }
    void _loadCheckpoints(const google::protobuf::RepeatedPtrField<proto_vantor::Checkpoint>& checkpoints);
    void _finishLoad(uint64_t startTimestamp, uint64_t endTimestamp, const proto_vantor::ResourceUrl& banner);

    // Bought points raise the pass's points by `count`.
    virtual void _addPoints(uint32_t count);
    void _createTimer();
    void _loadBanner(const proto_vantor::ResourceUrl& url);

    bool mIsPremium = false;
    uint64_t mEndTimestamp = 0;
    uint64_t mStartTimestamp = 0;
    std::vector<Checkpoint> mCheckpoints;
    std::function<void(bool)> mPurchaseCallback;
    String mProductId;
    Material* mBanner = nullptr;
    std::shared_ptr<image_loader::Requester> mBannerRequester;

private:
    bool _isValidIndex(int index) const;
    bool _isValidCount(int count) const;
};

} // namespace battle_pass::api
