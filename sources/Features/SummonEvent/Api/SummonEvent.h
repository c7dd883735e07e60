// The summon event (feature type 12): while it runs, every unit the player
// gains earns points by its tier; its checkpoints' rewards are collected by
// hand once the points reach them. It runs once its banner and background
// are downloaded, while checkpoints exist and its end lies ahead; event 208
// at the end. Main thread only; the game context owns the feature.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Services/image_loader/image_loader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Material;

namespace proto_vantor {
class ResourceUrl;
} // namespace proto_vantor

namespace summon_event::api {

class SummonEvent : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::SummonEvent;
    static constexpr unsigned short kTimerEvent = 208;

    struct Checkpoint {
        gameAPI::Reward reward;
        // The points needed.
        uint32_t condition = 0;
    };

    // The context's feature; null without it.
    static SummonEvent* get();
    // Has the context make this feature for type 12 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    SummonEvent();
    ~SummonEvent() override;

    Type getType() const override { return kFeatureType; }
    int64_t getUpdateTimestamp() const override { return static_cast<int64_t>(mEndTimestamp); }

    bool isActive() const;
    uint32_t getSecondsLeft() const;
    uint64_t getStartTimestamp() const { return mStartTimestamp; }
    uint64_t getEndTimestamp() const { return mEndTimestamp; }
    uint32_t getPoints() const { return mPoints; }
    int getCheckpointsCount() const { return static_cast<int>(mCheckpoints.size()); }
    // A bad index is reported and gives 0.
    uint32_t getCheckpointCondition(int index) const;
    // A copy; marked collected (now) when the stored one is. A bad index is
    // reported and gives an empty reward.
    gameAPI::Reward getCheckpointReward(int index) const;
    // The points reach the condition and the reward has items, uncollected.
    bool canCollectReward(int index) const;
    // Grants the reward and records the owner action; false after a report
    // when it cannot be collected.
    bool collectReward(int index);
    // Some checkpoint of the leading run the points reach is uncollected.
    bool hasRewardToCollect() const;
    // Only while active: the points of the unit's tier.
    void addPointsForUnit(gameAPI::Unit::Tier tier);
    // "points" of the "events_summon_event" config for the tier; 0 unlisted.
    static int getPointsForTier(gameAPI::Unit::Tier tier);

    Material* getBannerMaterial() const { return mBannerMaterial; }
    Material* getBackgroundMaterial() const { return mBackgroundMaterial; }
    // The banner material's name; empty before it is downloaded.
    std::string getBanner() const;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    using ImageCallback = image_loader::Requester;

    bool _isValidIndex(int index) const;
    void _createTimer();
    // The callback holds `target`'s material; the loader holds it weakly, so
    // dropping `callback` with the feature ends the request's hold on it.
    void _requestImage(const proto_vantor::ResourceUrl& url, Material*& target,
                       std::shared_ptr<ImageCallback>& callback);

    uint64_t mStartTimestamp = 0;
    uint64_t mEndTimestamp = 0;
    uint32_t mPoints = 0;
    std::vector<Checkpoint> mCheckpoints;
    Material* mBannerMaterial = nullptr;
    Material* mBackgroundMaterial = nullptr;
    std::shared_ptr<ImageCallback> mBannerImageCallback;
    std::shared_ptr<ImageCallback> mBackgroundImageCallback;
};

} // namespace summon_event::api
