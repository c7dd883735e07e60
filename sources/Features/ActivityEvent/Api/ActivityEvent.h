// The activity event (feature 30) and its summon variant (31): points earned
// from everyday activities and the event's tasks reach checkpoints, each with
// up to four rewards (the free track and three general passes); main prizes
// are chests the server draws when opened, and past the server's last
// checkpoint the client adds checkpoints on which main prizes recur. The
// event moves from announced to running, finished and over on timers, and
// owns its tasks, shop and ratings. Main thread only; the game context owns
// the features, and returned references live as long as the feature.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventRatings.h"
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventShop.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Material;

namespace proto_vantor::activity_event {
class ActivityEvent;
class ActivityEventReward;
class OpenActivityEventPrizeResponse;
} // namespace proto_vantor::activity_event
namespace proto_vantor::activity_event_summon {
class ActivityEventSummon;
} // namespace proto_vantor::activity_event_summon
namespace proto_vantor {
class ResourceUrl;
} // namespace proto_vantor

namespace activity_event::api {

// What the events list reads of either event: whether it runs, its
// collection phase, the seconds to its end and to its collection deadline,
// and its banner. The setters stand for a load where no server state is.
class ActivityEventState {
public:
    // Between the start and the collection deadline.
    bool isRunning() const { return mIsActive; }
    void setRunning(bool running) { mIsActive = running; }
    // The end has passed while the collection deadline lies ahead.
    bool isCollectionPhase() const { return mIsActive && mIsFinished; }
    void setCollectionPhase(bool collecting) { mIsFinished = collecting; }
    uint32_t getSecondsToEnd() const;
    void setSecondsToEnd(uint32_t seconds);
    uint32_t getSecondsToCollectDeadline() const;
    void setSecondsToCollectDeadline(uint32_t seconds);
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

protected:
    bool mIsActive = false;
    bool mIsFinished = false;
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    int64_t mCollectEndTime = 0;
    std::string mBanner;
};

class ActivityEvent : public gameAPI::Feature, public event::SmartListener, public ActivityEventState {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::ActivityEvent;
    using GeneralPassLevel = ActivityEventShop::GeneralPassLevel;

    // 0..2 the protocol's first to third main prize, 3 none.
    enum class MainPrizeType : uint32_t { Prize1 = 0, Prize2 = 1, Prize3 = 2, None = 3 };
    static constexpr size_t kNumTracks = ActivityEventShop::kNumLevels;
    static constexpr size_t kNumMainPrizes = 3;
    // How many checkpoints past the server's the client adds at most, unless
    // set otherwise.
    static constexpr uint32_t kDefaultAddedCheckpointsLimit = 1000;

    struct CheckpointReward : gameAPI::Reward {
        bool isMainPrize = false;
        MainPrizeType mainPrizeType = MainPrizeType::None;
    };

    struct Checkpoint {
        // By pass level; no track follows a missing one.
        std::vector<CheckpointReward> rewards;
        bool isValuable = false;
    };

    struct PossibleReward {
        gameAPI::Reward reward;
        bool isLimited = false;
        bool isUnique = false;
        // The group's share of all groups, in percent.
        float chance = 0;
    };

    // (limited, unique, reward), each possibly empty.
    using OpenCallback =
        std::function<void(const gameAPI::Reward&, const gameAPI::Reward&, const gameAPI::Reward&)>;

    // Null while the slot holds another occupant.
    static ActivityEvent* get();
    // Has the context make this feature for its type (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);
    static unsigned getConfigIndex(gameAPI::Feature::Type type);
    static gameAPI::resource::Type getPointsResourceType(gameAPI::Feature::Type type);
    // The event's remote config (23, or 25 for the summon variant); invalid
    // while not installed.
    static plist::Elem getRemoteConfig(gameAPI::Feature::Type type);
    static void setAddedCheckpointsLimit(uint32_t limit);

    ActivityEvent();
    // Cancels the prize requests still pending: their answers find nothing.
    ~ActivityEvent() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::FeatureEnum(11);
    }
    int64_t getUpdateTimestamp() const override { return isActive() ? mStartTime : 0; }
    // "activity_points" of the event's config for the activity; 0 when
    // absent (reported once) and after a report for a kind that is none.
    virtual uint64_t getActivityPoints(gameAPI::RewardedActivityType kind) const;

    bool isActive() const { return mIsActive && !mCheckpoints.empty(); }
    bool isFinished() const { return mIsFinished; }
    bool isContentReady() const;
    uint32_t getSecondsToCollectEnd() const { return getSecondsToCollectDeadline(); }
    int64_t getPoints() const;
    // The last checkpoint reached, -1 for none; may lie past the last one.
    int32_t getCurrentCheckpointIndex(bool withPremiumBox) const;
    uint32_t getCheckpointsCount() const { return static_cast<uint32_t>(mCheckpoints.size()); }
    uint32_t getPointsForCheckpoint() const { return mPointsForCheckpoint; }
    // Saturates at the largest value.
    uint32_t getPointsToCheckpoint(uint32_t index) const;
    uint32_t getPassLevelsCount() const;
    const CheckpointReward& getCheckpointReward(uint32_t index, GeneralPassLevel passLevel) const;
    // ORs the main prizes into `hasMainPrize`, which the caller sets.
    bool hasRewardsAtCheckpoint(uint32_t index, bool& hasMainPrize) const;
    bool canCollectCheckpointReward(uint32_t index, GeneralPassLevel passLevel, bool checkPass = true) const;
    // A reward that is no main prize: granted, marked and told the server.
    bool collectCheckpointReward(uint32_t index, GeneralPassLevel passLevel);
    bool canCollectAnyAtCheckpoint(uint32_t index) const;
    bool hasRewardToCollect() const;
    bool findCollectableCheckpoint(uint32_t& index, uint32_t from, uint32_t to) const;
    bool findNextRewardCheckpoint(uint32_t& index) const;
    bool isCheckpointMainPrize(uint32_t index, GeneralPassLevel passLevel) const;
    MainPrizeType getMainPrizeType(uint32_t index, GeneralPassLevel passLevel) const;
    // Asks the server to draw the prize; a second open of the same prize
    // while one is pending is refused.
    bool openMainPrizeAtCheckpoint(uint32_t index, GeneralPassLevel passLevel, OpenCallback callback);
    std::vector<PossibleReward> getMainPrizePossibleRewards(MainPrizeType type, uint32_t& numSlots) const;
    Material* getMainPrizeMaterial(MainPrizeType type) const;
    Material* getOpenMainPrizeMaterial(MainPrizeType type) const;
    uint32_t getLimitedRewardsCount(MainPrizeType type) const;
    bool isPremiumPointsBoxActive() const { return mIsPremiumPointsBoxActive; }
    uint32_t getPremiumPointsBox() const { return mPremiumPointsBox; }
    void addToPremiumPointsBox(uint32_t points);
    void collectPremiumPointsBox();
    // 1 to 100 checkpoints' worth of points, within the profile's limit.
    void addLevels(uint32_t count);
    Material* getBannerMaterial() const { return mBannerMaterial.get(); }
    ActivityEventQuests& getQuests() { return mQuests; }
    ActivityEventShop& getShop() { return mShop; }
    const ActivityEventShop& getShop() const { return mShop; }
    ActivityEventRatings& getRatings() { return mRatings; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;
    bool _loadImpl(const proto_vantor::activity_event::ActivityEvent& message);

private:
    // The quests arm and drop the event's "Quests" timer.
    friend class ActivityEventQuests;

    struct MaterialRelease {
        void operator()(Material* material) const;
    };
    using HeldMaterial = std::unique_ptr<Material, MaterialRelease>;

    struct MainPrize {
        String configNamespace;
        HeldMaterial prizeMaterial;
        HeldMaterial openPrizeMaterial;
        std::shared_ptr<void> prizeRequest;
        std::shared_ptr<void> openPrizeRequest;
    };

    struct PendingOpen {
        uint32_t index;
        GeneralPassLevel passLevel;
        uint32_t requestId;
    };

    bool _checkIndex(uint32_t index) const;
    uint32_t _pointsToCheckpoint(uint32_t index) const;
    static bool _checkPassLevel(GeneralPassLevel passLevel);
    const CheckpointReward* _findReward(uint32_t index, GeneralPassLevel passLevel) const;
    CheckpointReward
    _loadCheckpointReward(const proto_vantor::activity_event::ActivityEventReward& message) const;
    void _extendInfiniteCheckpoints(uint64_t points);
    void _onPointsChanged(int type);
    void _setupTimer();
    void _onStartTimer();
    void _onEndTimer();
    void _onCollectEndTimer();
    // `value` names checkpoint value - 1 of the track.
    void _markServerCollected(uint32_t value, GeneralPassLevel passLevel);
    void _requestImage(const proto_vantor::ResourceUrl& url, HeldMaterial& target,
                       std::shared_ptr<void>& handle, bool isBanner);
    void _onPrizeOpened(uint32_t index, GeneralPassLevel passLevel, const OpenCallback& callback,
                        const proto_vantor::activity_event::OpenActivityEventPrizeResponse& response);
    bool _isOpenPending(uint32_t index, GeneralPassLevel passLevel) const;
    // canCollectAnyAtCheckpoint of a checked index of the running event.
    bool _canCollectAnyAt(uint32_t index, int64_t points, uint32_t tracks) const;

    std::vector<Checkpoint> mCheckpoints;
    uint32_t mPointsForCheckpoint = 0;
    uint32_t mServerCheckpointsCount = 0;
    ActivityEventQuests mQuests{this};
    ActivityEventShop mShop{this};
    ActivityEventRatings mRatings{this};
    std::array<uint32_t, kNumTracks> mLevelsBetweenMainPrize{};
    std::array<MainPrizeType, kNumTracks> mInfiniteMainPrizeTypes;
    std::array<uint32_t, kNumMainPrizes + 1> mLimitedRewardsCount{};
    HeldMaterial mBannerMaterial;
    std::shared_ptr<void> mBannerRequest;
    std::array<MainPrize, kNumMainPrizes> mMainPrizes;
    bool mIsPremiumPointsBoxActive = false;
    uint32_t mPremiumPointsBox = 0;
    mutable std::array<int32_t, static_cast<size_t>(gameAPI::RewardedActivityType::Num)> mActivityPointsCache;
    std::vector<PendingOpen> mPendingOpens;
    bool mIsLimitReported = false;
};

class ActivityEventSummon : public ActivityEvent {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::ActivityEventSummon;

    static ActivityEventSummon* get();
    static void registerFeature(bool registered = true);

    ActivityEventSummon();

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::FeatureEnum(17);
    }
    uint64_t getActivityPoints(gameAPI::RewardedActivityType) const override { return 0; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    bool _loadSummon(const proto_vantor::activity_event_summon::ActivityEventSummon& message);
};

} // namespace activity_event::api
