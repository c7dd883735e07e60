#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventRatings.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace activity_event::api {
namespace {

namespace messages = proto_vantor::activity_event;

int32_t pointsOf(const ActivityEvent& event) {
    return static_cast<int32_t>(std::min<int64_t>(event.getPoints(), std::numeric_limits<int32_t>::max()));
}

uint32_t unsignedOf(const plist::Elem& elem, const char* key) {
    return static_cast<uint32_t>(std::max(elem.getElem(key).getInt(0), 0));
}

} // namespace

ActivityEventRatings::~ActivityEventRatings() {
    if (mRequestId != 0)
        gameAPI::protocol::_cancelRequest(mRequestId);
}

bool ActivityEventRatings::load(const messages::ActivityEvent& message) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr))
        return false;
    mHqLevel = message.hq_level();
    mIsRewardCollected = message.is_rating_reward_collected();
    mPoints = pointsOf(*mActivityEvent);
    regEvent<game_event::Id::ResourceChanged>([this](int type) {
        if (type == static_cast<int>(ActivityEvent::getPointsResourceType(mActivityEvent->getType())))
            _onPointsChanged();
    });
    return true;
}

void ActivityEventRatings::_onPointsChanged() {
    const int32_t points = pointsOf(*mActivityEvent);
    if (!mActivityEvent->isActive() || mActivityEvent->isFinished() || points == mPoints)
        return;
    mIsReceived = false;
    mPoints = points;
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    mHqLevel = warBase ? warBase->getHQLevel() : 0;
}

uint32_t ActivityEventRatings::requestRatings(RatingsCallback callback) {
    if (!VANTOR_CHECK(mActivityEvent != nullptr) || !VANTOR_CHECK(callback))
        return 0;
    if (mIsReceived || mHqLevel == 0 || mPoints == 0) {
        callback(mRatingsInfo);
        return 0;
    }
    const uint32_t hqLevel = mHqLevel;
    mRequestId = protocol::request_getRating(mActivityEvent->getType(), hqLevel,
                                             [this, hqLevel, callback = std::move(callback)](
                                                 const messages::GetActivityEventRatingResponse* answer) {
                                                 mRequestId = 0;
                                                 if (!answer)
                                                     return;
                                                 _onRatings(hqLevel, *answer);
                                                 callback(mRatingsInfo);
                                             });
    return mRequestId;
}

void ActivityEventRatings::_onRatings(uint32_t hqLevel,
                                      const messages::GetActivityEventRatingResponse& answer) {
    mRatingsInfo = RatingsInfo();
    _loadRewardsByPlace(hqLevel);
    mRatingsInfo.hqLevel = hqLevel;
    mRatingsInfo.place = answer.player().place();
    mRatingsInfo.points = answer.player().points();
    mRatingsInfo.reward = _rewardOfPlace(mRatingsInfo.place);
    mRatingsInfo.players.reserve(static_cast<size_t>(answer.players_size()));
    for (const messages::RatingMember& member : answer.players()) {
        if (member.profile().name().empty())
            continue;
        RatingPlayer& player = mRatingsInfo.players.emplace_back();
        player.profile.load(member.profile());
        player.place = member.place();
        player.points = member.points();
        player.reward = _rewardOfPlace(player.place);
    }
    mIsReceived = true;
}

ActivityEventRatings::PlaceReward ActivityEventRatings::_rewardOfPlace(uint32_t place) const {
    for (const RewardByPlace& entry : mRewardsByPlace)
        if (entry.placeFrom <= place && place <= entry.placeTo)
            return entry.reward;
    return nullptr;
}

void ActivityEventRatings::_loadRewardsByPlace(uint32_t hqLevel) {
    if (hqLevel == mRewardsHqLevel)
        return;
    mRewardsByPlace.clear();
    mRewardsHqLevel = hqLevel;
    const unsigned index = ActivityEvent::getConfigIndex(mActivityEvent->getType());
    const plist::Elem ranges =
        plist::Elem(config::getNum() > static_cast<int>(index) ? config::get(index) : nullptr)
            .getElem("rating_rewards");
    for (unsigned i = 0; i < ranges.getNumElems(); ++i) {
        const plist::Elem range = ranges.getElemAt(i);
        const uint32_t hqFrom = unsignedOf(range, "hq_level_from");
        const uint32_t hqTo = unsignedOf(range, "hq_level_to");
        if (hqLevel < hqFrom || hqLevel > hqTo)
            continue;
        const plist::Elem places = range.getElem("rewards_by_place");
        for (unsigned p = 0; p < places.getNumElems(); ++p) {
            const plist::Elem place = places.getElemAt(p);
            struct {
                uint32_t placeFrom, placeTo;
                gameAPI::Reward reward;
            } rbp{unsignedOf(place, "place_from"), unsignedOf(place, "place_to"),
                  gameAPI::Reward::fromPlist(place.getElem("rewards"))};
            TOLMAR_SOFT_ASSERT_MSG(!rbp.reward.isEmpty(),
                                   "hq_from: %u, hq_to: %u, place_from: %u, place_to: %u", hqFrom, hqTo,
                                   rbp.placeFrom, rbp.placeTo);
            mRewardsByPlace.push_back(
                {rbp.placeFrom, rbp.placeTo, std::make_shared<const gameAPI::Reward>(std::move(rbp.reward))});
        }
        return;
    }
}

bool ActivityEventRatings::canCollectReward() const {
    if (!mActivityEvent || !mActivityEvent->isActive() || !mActivityEvent->isFinished())
        return false;
    return mRatingsInfo.reward && !mRatingsInfo.reward->isEmpty() && !mIsRewardCollected;
}

void ActivityEventRatings::collectReward() {
    if (!VANTOR_CHECK(canCollectReward()))
        return;
    gameAPI::Reward reward = *mRatingsInfo.reward;
    reward.collect();
    mIsRewardCollected = true;
    protocol::action_collectRatingReward(mActivityEvent->getType());
}

} // namespace activity_event::api
