// The activity events' ratings: the standings of the player's range of
// headquarters levels as the server last sent them (kept until the player's
// points change while the event runs), each place's reward from the event's
// config, and the player's place reward once the points phase is over. Main
// thread only; the owning event owns its ratings, and callers share the
// place rewards they are handed.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor::activity_event {
class ActivityEvent;
class GetActivityEventRatingResponse;
} // namespace proto_vantor::activity_event

namespace activity_event::api {

class ActivityEvent;

class ActivityEventRatings : public event::SmartListener {
public:
    using PlaceReward = std::shared_ptr<const gameAPI::Reward>;

    struct RewardByPlace {
        uint32_t placeFrom = 0;
        uint32_t placeTo = 0;
        PlaceReward reward;
    };

    struct RatingPlayer {
        gameAPI::AlienProfile profile;
        uint32_t place = 0;
        uint32_t points = 0;
        // Null when no entry covers the place.
        PlaceReward reward;
    };

    struct RatingsInfo {
        uint32_t hqLevel = 0;
        uint32_t place = 0;
        uint32_t points = 0;
        PlaceReward reward;
        std::vector<RatingPlayer> players;
    };

    using RatingsCallback = std::function<void(const RatingsInfo&)>;

    explicit ActivityEventRatings(ActivityEvent* owner) : mActivityEvent(owner) {}
    // Drops the standings request still pending: its answer finds nothing.
    ~ActivityEventRatings() override;

    // False only without an owner.
    bool load(const proto_vantor::activity_event::ActivityEvent& message);
    // The request's id when one is sent; 0 when answered at once from the
    // last standings, or refused.
    uint32_t requestRatings(RatingsCallback callback);
    bool isRewardCollected() const { return mIsRewardCollected; }
    bool canCollectReward() const;
    void collectReward();

private:
    void _onPointsChanged();
    void _onRatings(uint32_t hqLevel,
                    const proto_vantor::activity_event::GetActivityEventRatingResponse& answer);
    void _loadRewardsByPlace(uint32_t hqLevel);
    PlaceReward _rewardOfPlace(uint32_t place) const;

    ActivityEvent* mActivityEvent;
    bool mIsReceived = false;
    bool mIsRewardCollected = false;
    uint32_t mHqLevel = 0;
    RatingsInfo mRatingsInfo;
    int32_t mPoints = 0;
    uint32_t mRewardsHqLevel = 0;
    std::vector<RewardByPlace> mRewardsByPlace;
    uint32_t mRequestId = 0;
};

} // namespace activity_event::api
