#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/Proto/activity_event_summon.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <limits>

namespace activity_event::api {
namespace {

using ResourceType = gameAPI::resource::Type;
namespace messages = proto_vantor::activity_event;
using uint = unsigned;

// The remote configs "events_activity_event", its main prizes' loot tables
// and "events_activity_event_summon".
constexpr unsigned kEventConfig = 23;
constexpr unsigned kMainPrizeConfig = 24;
constexpr unsigned kSummonConfig = 25;

// An end or collection deadline further away gets no timer.
constexpr uint32_t kTimerWindow = 10799;
// A loot group below this chance is not shown, and the chances are not
// normalised when their total stays below it.
constexpr float kMinChance = 0.001f;
constexpr uint32_t kNoSpacing = 999;
constexpr const char* kTimerTag = "Timer";

constexpr const char* kActivityNames[] = {
    "campaign_battle_win",
    "second_campaign_battle_win",
    "event_battle_win",
    "spies_battle_win",
    "idle_quest",
    "fast_reward",
    "single_arena_battle_win",
    "activity_reward",
    "event_safe1",
    "event_safe2",
    "event_safe3",
    "daily_quest",
    "weekly_quest",
};
static_assert(std::size(kActivityNames) == static_cast<size_t>(gameAPI::RewardedActivityType::Num));

uint32_t gAddedCheckpointsLimit = ActivityEvent::kDefaultAddedCheckpointsLimit;

template <class T> void registerAs(bool registered) {
    gameAPI::features::registerConstructor(
        T::kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new T; } : nullptr);
}

template <class T> T* feature() {
    return dynamic_cast<T*>(gameAPI::context::getFeatureByType(T::kFeatureType));
}

plist::Elem remoteConfig(unsigned index) {
    return plist::Elem(config::getNum() > static_cast<int>(index) ? config::get(index) : nullptr);
}

// The protocol's value minus one; not set and unknown values are none.
ActivityEvent::MainPrizeType mainPrizeTypeOf(int value) {
    using MainPrizeType = ActivityEvent::MainPrizeType;
    if (value < 1)
        return MainPrizeType::None;
    if (!VANTOR_CHECK_ENUM(MainPrizeType, value - 1, MainPrizeType::None))
        return MainPrizeType::None;
    return static_cast<MainPrizeType>(value - 1);
}

size_t trackOf(ActivityEvent::GeneralPassLevel passLevel) {
    return static_cast<size_t>(passLevel);
}

bool hasContent(const ActivityEvent::CheckpointReward& reward) {
    return reward.isMainPrize || !reward.isEmpty();
}

} // namespace

uint32_t ActivityEventState::getSecondsToEnd() const {
    return api_tools::getSecondsUntil(mEndTime);
}

void ActivityEventState::setSecondsToEnd(uint32_t seconds) {
    mEndTime = api_tools::getServerTimeAfter(seconds);
}

uint32_t ActivityEventState::getSecondsToCollectDeadline() const {
    return api_tools::getSecondsUntil(mCollectEndTime);
}

void ActivityEventState::setSecondsToCollectDeadline(uint32_t seconds) {
    mCollectEndTime = api_tools::getServerTimeAfter(seconds);
}

void ActivityEvent::MaterialRelease::operator()(Material* material) const {
    material->release();
}

ActivityEvent* ActivityEvent::get() {
    return feature<ActivityEvent>();
}

void ActivityEvent::registerFeature(bool registered) {
    registerAs<ActivityEvent>(registered);
}

plist::Elem ActivityEvent::getRemoteConfig(gameAPI::Feature::Type type) {
    return remoteConfig(getConfigIndex(type));
}

unsigned ActivityEvent::getConfigIndex(gameAPI::Feature::Type type) {
    return type == gameAPI::Feature::Type::ActivityEventSummon ? kSummonConfig : kEventConfig;
}

gameAPI::resource::Type ActivityEvent::getPointsResourceType(gameAPI::Feature::Type type) {
    return type == gameAPI::Feature::Type::ActivityEventSummon ? ResourceType::ActivityEventSummonPoints
                                                               : ResourceType::ActivityEventPoints;
}

void ActivityEvent::setAddedCheckpointsLimit(uint32_t limit) {
    gAddedCheckpointsLimit = limit;
}

ActivityEvent::ActivityEvent() {
    mInfiniteMainPrizeTypes.fill(MainPrizeType::None);
    mActivityPointsCache.fill(-1);
}

ActivityEvent::~ActivityEvent() {
    for (const PendingOpen& open : mPendingOpens)
        gameAPI::protocol::_cancelRequest(open.requestId);
}

bool ActivityEvent::_load(const proto_vantor::OwnerEnterResponse& response) {
    return _loadImpl(response.activity_event());
}

bool ActivityEvent::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_activity_event())
        return false;
    return _loadImpl(response.activity_event());
}

bool ActivityEvent::_loadImpl(const messages::ActivityEvent& message) {
    const int64_t now = api_tools::getServerTime();
    mStartTime = message.start_timestamp();
    mEndTime = message.end_timestamp();
    mCollectEndTime = message.collect_reward_before_timestamp();
    mIsActive = now >= mStartTime && now < mCollectEndTime;
    mIsFinished = mIsActive && now >= mEndTime;
    if (!mIsActive && now >= mStartTime)
        return true;
    _setupTimer();

    mPointsForCheckpoint = message.points_for_level();
    mCheckpoints.reserve(static_cast<size_t>(message.checkpoints_size()));
    for (const messages::ActivityEventCheckpoint& source : message.checkpoints()) {
        Checkpoint& checkpoint = mCheckpoints.emplace_back();
        const bool present[] = {source.has_reward(), source.has_general_reward(),
                                source.has_general_reward_2(), source.has_general_reward_3()};
        const messages::ActivityEventReward* rewards[] = {&source.reward(), &source.general_reward(),
                                                          &source.general_reward_2(),
                                                          &source.general_reward_3()};
        for (size_t track = 0; track < kNumTracks && present[track]; ++track)
            checkpoint.rewards.push_back(_loadCheckpointReward(*rewards[track]));
        checkpoint.isValuable = source.is_valuable();
    }
    if (!VANTOR_CHECK(mCheckpoints.empty() || mPointsForCheckpoint > 0))
        return false;

    mServerCheckpointsCount = static_cast<uint32_t>(mCheckpoints.size());
    mLevelsBetweenMainPrize.fill(0);
    for (int i = 0; i < message.levels_between_main_prize_size() && i < static_cast<int>(kNumTracks); ++i)
        mLevelsBetweenMainPrize[static_cast<size_t>(i)] = message.levels_between_main_prize(i);
    for (int i = 0; i < message.infinite_main_prizes_types_size() && i < static_cast<int>(kNumTracks); ++i)
        mInfiniteMainPrizeTypes[static_cast<size_t>(i)] =
            mainPrizeTypeOf(message.infinite_main_prizes_types(i));

    PlayerProfile& profile = PlayerProfile::get();
    const ResourceType pointsType = getPointsResourceType(getType());
    _extendInfiniteCheckpoints(profile.getResourceAmount(pointsType));
    profile.setResourceAmount({pointsType, message.points()});
    if (mIsActive && !mCheckpoints.empty())
        _extendInfiniteCheckpoints(profile.getResourceAmount(pointsType));
    regEvent<game_event::Id::ResourceChanged>([this](int type) { _onPointsChanged(type); });

    mIsPremiumPointsBoxActive = message.is_premium_points_box_active();
    mPremiumPointsBox = message.premium_points_box();
    mQuests.load(message.quests());
    mQuests.setEnabled(mIsActive && !mIsFinished);

    for (const messages::MainPrizeInfo& info : message.possible_main_prizes()) {
        const MainPrizeType type = mainPrizeTypeOf(info.type());
        // No slot holds a prize of no type.
        if (!VANTOR_CHECK(type != MainPrizeType::None))
            continue;
        MainPrize& slot = mMainPrizes[static_cast<size_t>(type)];
        slot.configNamespace = String(info.config_namespace().c_str());
        if (info.has_content()) {
            _requestImage(info.content().main_prize_image_url(), slot.prizeMaterial, slot.prizeRequest,
                          false);
            _requestImage(info.content().open_main_prize_image_url(), slot.openPrizeMaterial,
                          slot.openPrizeRequest, false);
        }
    }

    const google::protobuf::RepeatedField<uint32_t>* collected[] = {
        &message.collected_main_prize(), &message.collected_general_main_prize(),
        &message.collected_general_2_main_prize(), &message.collected_general_3_main_prize()};
    for (size_t track = 0; track < kNumTracks; ++track)
        for (uint32_t value : *collected[track])
            _markServerCollected(value, static_cast<GeneralPassLevel>(track));

    for (const messages::PlayerMainPrize& prize : message.player_main_prizes())
        mLimitedRewardsCount[static_cast<size_t>(mainPrizeTypeOf(prize.main_prize_type()))] =
            prize.limited_rewards_count();

    if (&message != &messages::ActivityEvent::default_instance() && message.has_content() &&
        message.content().has_banner_url())
        _requestImage(message.content().banner_url(), mBannerMaterial, mBannerRequest, true);

    mShop.load(message);
    mRatings.load(message);
    return true;
}

ActivityEvent::CheckpointReward
ActivityEvent::_loadCheckpointReward(const messages::ActivityEventReward& message) const {
    CheckpointReward reward;
    if (message.has_reward()) {
        reward.load(message.reward(), gameAPI::RewardedActivityType::Num, true);
    } else if (message.has_is_main_prize() && message.is_main_prize()) {
        reward.isMainPrize = true;
        reward.mainPrizeType = mainPrizeTypeOf(message.main_prize_type());
        if (message.is_collected())
            reward._markAsCollected();
    }
    return reward;
}

void ActivityEvent::_markServerCollected(uint32_t value, GeneralPassLevel passLevel) {
    const uint32_t index = value - 1;
    if (!_checkIndex(index))
        return;
    std::vector<CheckpointReward>& rewards = mCheckpoints[index].rewards;
    const size_t track = trackOf(passLevel);
    if (track < rewards.size() && rewards[track].isMainPrize && !rewards[track].isCollected())
        rewards[track]._markAsCollected();
}

void ActivityEvent::_extendInfiniteCheckpoints(uint64_t points) {
    if (!VANTOR_CHECK(mPointsForCheckpoint > 0) || mCheckpoints.empty())
        return;
    const uint32_t tracks = getPassLevelsCount();
    if (tracks == 0)
        return;
    uint64_t step = kNoSpacing;
    for (uint32_t k = 0; k < tracks; ++k)
        if (mLevelsBetweenMainPrize[k] != 0)
            step = std::min<uint64_t>(step, mLevelsBetweenMainPrize[k]);
    if (step == kNoSpacing)
        return;
    const uint64_t reached = points / mPointsForCheckpoint;
    const uint64_t server = mServerCheckpointsCount;
    const uint64_t most = std::max(reached, server) + 5 * step;
    uint64_t last = most - ((most - server) % step);
    // Server values can ask for millions of checkpoints; the list stops at
    // the limit, still on a whole spacing past the server's last.
    const uint64_t limit = server + gAddedCheckpointsLimit;
    if (last > limit) {
        if (!mIsLimitReported)
            mIsLimitReported = !VANTOR_CHECK(last <= limit);
        last = server + (gAddedCheckpointsLimit / step) * step;
    }
    mCheckpoints.reserve(static_cast<size_t>(std::max<uint64_t>(last, mCheckpoints.size())));
    while (mCheckpoints.size() < last) {
        const uint64_t number = mCheckpoints.size() + 1;
        Checkpoint& checkpoint = mCheckpoints.emplace_back();
        checkpoint.rewards.resize(tracks);
        for (uint32_t k = 0; k < tracks; ++k) {
            const uint32_t spacing = mLevelsBetweenMainPrize[k];
            if (spacing != 0 && (number - server) % spacing == 0) {
                checkpoint.rewards[k].isMainPrize = true;
                checkpoint.rewards[k].mainPrizeType = mInfiniteMainPrizeTypes[k];
            }
        }
    }
}

void ActivityEvent::_onPointsChanged(int type) {
    if (type != static_cast<int>(getPointsResourceType(getType())) || !mIsActive || mCheckpoints.empty())
        return;
    _extendInfiniteCheckpoints(PlayerProfile::get().getResourceAmount(getPointsResourceType(getType())));
}

void ActivityEvent::_setupTimer() {
    _removeTimer(kTimerTag);
    const uint32_t toStart = api_tools::getSecondsUntil(mStartTime);
    const uint32_t toEnd = api_tools::getSecondsUntil(mEndTime);
    const uint32_t toCollectEnd = api_tools::getSecondsUntil(mCollectEndTime);
    if (toStart > 0)
        _createTimestampTimer(kTimerTag, mStartTime, [this] { _onStartTimer(); });
    else if (toEnd > 0 && toEnd <= kTimerWindow)
        _createTimestampTimer(kTimerTag, mEndTime, [this] { _onEndTimer(); });
    else if (toCollectEnd > 0 && toCollectEnd <= kTimerWindow)
        _createTimestampTimer(kTimerTag, mCollectEndTime, [this] { _onCollectEndTimer(); });
}

void ActivityEvent::_onStartTimer() {
    mIsActive = true;
    event::send<game_event::Id::ActivityEventStateChanged>();
    mQuests.setEnabled(true);
    _setupTimer();
}

void ActivityEvent::_onEndTimer() {
    mIsFinished = true;
    event::send<game_event::Id::ActivityEventStateChanged>();
    mQuests.setEnabled(false);
    _setupTimer();
}

void ActivityEvent::_onCollectEndTimer() {
    mIsActive = false;
    event::send<game_event::Id::ActivityEventStateChanged>();
}

void ActivityEvent::_requestImage(const proto_vantor::ResourceUrl& url, HeldMaterial& target,
                                  std::shared_ptr<void>& handle, bool isBanner) {
    // The loader holds the requester weakly: dropping the handle with the
    // feature ends the request's hold on the target.
    auto requester = std::make_shared<image_loader::Requester>(
        [this, &target, isBanner](Material* material, const image_loader::ImageInfos::ImageInfo* info) {
            if (material)
                material->addRef();
            else
                material = image_loader::createMaterial(info);
            if (!material)
                return;
            target.reset(material);
            if (isBanner)
                mBanner = material->getName().data() ? material->getName().data() : "";
        });
    handle = requester;
    image_loader::requestImage(image_loader::ImageInfos(url), requester);
}

uint64_t ActivityEvent::getActivityPoints(gameAPI::RewardedActivityType kind) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::RewardedActivityType, kind, gameAPI::RewardedActivityType::Num))
        return 0;
    int32_t& cached = mActivityPointsCache[static_cast<size_t>(kind)];
    if (cached != -1)
        return static_cast<uint64_t>(cached);
    const char* key = kActivityNames[static_cast<size_t>(kind)];
    const int64_t points = getRemoteConfig(getType()).getElem("activity_points").getElem(key).getInt64(-1);
    if (!TOLMAR_SOFT_ASSERT_MSG(points >= 0, "%s", key)) {
        cached = 0;
        return 0;
    }
    cached = static_cast<int32_t>(std::min<int64_t>(points, std::numeric_limits<int32_t>::max()));
    return static_cast<uint64_t>(cached);
}

bool ActivityEvent::isContentReady() const {
    if (!mIsActive || mCheckpoints.empty() || !mBannerMaterial)
        return false;
    return std::any_of(mMainPrizes.begin(), mMainPrizes.end(),
                       [](const MainPrize& prize) { return prize.prizeMaterial && prize.openPrizeMaterial; });
}

int64_t ActivityEvent::getPoints() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t points = profile ? profile->getResourceAmount(getPointsResourceType(getType())) : 0;
    return static_cast<int64_t>(std::min<uint64_t>(points, std::numeric_limits<int64_t>::max()));
}

int32_t ActivityEvent::getCurrentCheckpointIndex(bool withPremiumBox) const {
    if (!mIsActive || mCheckpoints.empty() || mPointsForCheckpoint == 0)
        return -1;
    int64_t points = getPoints();
    if (withPremiumBox)
        points += mPremiumPointsBox;
    if (points < mPointsForCheckpoint)
        return -1;
    const int64_t index = (points - mPointsForCheckpoint) / mPointsForCheckpoint;
    return static_cast<int32_t>(std::min<int64_t>(index, std::numeric_limits<int32_t>::max()));
}

bool ActivityEvent::_checkIndex(uint32_t index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mCheckpoints.size()-1);
    // clang-format on
}

bool ActivityEvent::_checkPassLevel(GeneralPassLevel passLevel) {
    return VANTOR_CHECK_ENUM(ActivityEventShop::GeneralPassLevel, passLevel, GeneralPassLevel::None);
}

uint32_t ActivityEvent::getPointsToCheckpoint(uint32_t index) const {
    return _checkIndex(index) ? _pointsToCheckpoint(index) : 0;
}

uint32_t ActivityEvent::_pointsToCheckpoint(uint32_t index) const {
    const uint64_t points = (uint64_t{index} + 1) * mPointsForCheckpoint;
    return static_cast<uint32_t>(std::min<uint64_t>(points, std::numeric_limits<uint32_t>::max()));
}

uint32_t ActivityEvent::getPassLevelsCount() const {
    if (mCheckpoints.empty())
        return 0;
    const std::vector<CheckpointReward>& rewards = mCheckpoints.front().rewards;
    return static_cast<uint32_t>(std::count_if(rewards.begin(), rewards.end(), hasContent));
}

const ActivityEvent::CheckpointReward* ActivityEvent::_findReward(uint32_t index,
                                                                  GeneralPassLevel passLevel) const {
    if (!_checkPassLevel(passLevel) || !_checkIndex(index))
        return nullptr;
    const std::vector<CheckpointReward>& rewards = mCheckpoints[index].rewards;
    return trackOf(passLevel) < rewards.size() ? &rewards[trackOf(passLevel)] : nullptr;
}

const ActivityEvent::CheckpointReward& ActivityEvent::getCheckpointReward(uint32_t index,
                                                                          GeneralPassLevel passLevel) const {
    static const CheckpointReward kEmpty;
    const CheckpointReward* reward = _findReward(index, passLevel);
    return reward ? *reward : kEmpty;
}

bool ActivityEvent::hasRewardsAtCheckpoint(uint32_t index, bool& hasMainPrize) const {
    if (!_checkIndex(index))
        return false;
    bool hasItems = false;
    for (const CheckpointReward& reward : mCheckpoints[index].rewards) {
        hasMainPrize = hasMainPrize || reward.isMainPrize;
        hasItems = hasItems || !reward.isEmpty();
    }
    return hasMainPrize || hasItems;
}

bool ActivityEvent::canCollectCheckpointReward(uint32_t index, GeneralPassLevel passLevel,
                                               bool checkPass) const {
    const CheckpointReward* reward = _findReward(index, passLevel);
    if (!reward || !mIsActive || mCheckpoints.empty())
        return false;
    if (passLevel != GeneralPassLevel::Free && checkPass && !mShop.hasGeneralPass(passLevel))
        return false;
    if (getPoints() < getPointsToCheckpoint(index))
        return false;
    return hasContent(*reward) && !reward->isCollected();
}

bool ActivityEvent::collectCheckpointReward(uint32_t index, GeneralPassLevel passLevel) {
    if (!VANTOR_CHECK(canCollectCheckpointReward(index, passLevel)) ||
        isCheckpointMainPrize(index, passLevel))
        return false;
    CheckpointReward& reward = mCheckpoints[index].rewards[trackOf(passLevel)];
    reward.collect();
    protocol::action_collectReward(getType(), index, passLevel);
    return true;
}

bool ActivityEvent::canCollectAnyAtCheckpoint(uint32_t index) const {
    if (!mIsActive || mCheckpoints.empty() || !_checkIndex(index))
        return false;
    return _canCollectAnyAt(index, getPoints(), getPassLevelsCount());
}

bool ActivityEvent::_canCollectAnyAt(uint32_t index, int64_t points, uint32_t tracks) const {
    if (points < _pointsToCheckpoint(index))
        return false;
    const std::vector<CheckpointReward>& rewards = mCheckpoints[index].rewards;
    for (uint32_t track = 0; track < tracks; ++track) {
        if (!mShop.hasGeneralPass(static_cast<GeneralPassLevel>(track)))
            continue;
        if (track >= rewards.size())
            return false;
        if (hasContent(rewards[track]) && !rewards[track].isCollected())
            return true;
    }
    return false;
}

bool ActivityEvent::hasRewardToCollect() const {
    if (!isActive())
        return false;
    // The points and the tracks are read once for the whole walk. Points past
    // the last checkpoint start it at the last one: there is nothing beyond.
    const int64_t points = getPoints();
    const uint32_t tracks = getPassLevelsCount();
    const int64_t last = static_cast<int64_t>(mCheckpoints.size()) - 1;
    for (int64_t index = std::min<int64_t>(getCurrentCheckpointIndex(false), last); index >= 0; --index)
        if (_canCollectAnyAt(static_cast<uint32_t>(index), points, tracks))
            return true;
    return false;
}

bool ActivityEvent::findCollectableCheckpoint(uint32_t& index, uint32_t from, uint32_t to) const {
    const uint32_t end = from < to ? to : getCheckpointsCount();
    for (index = from; index < end; ++index)
        if (canCollectAnyAtCheckpoint(index))
            return true;
    return false;
}

bool ActivityEvent::findNextRewardCheckpoint(uint32_t& index) const {
    if (!mIsActive || mCheckpoints.empty())
        return false;
    const int64_t first = int64_t{getCurrentCheckpointIndex(false)} + 1;
    for (int64_t i = first; i < static_cast<int64_t>(mCheckpoints.size()); ++i) {
        bool hasMainPrize = false;
        if (hasRewardsAtCheckpoint(static_cast<uint32_t>(i), hasMainPrize)) {
            index = static_cast<uint32_t>(i);
            return true;
        }
    }
    return false;
}

bool ActivityEvent::isCheckpointMainPrize(uint32_t index, GeneralPassLevel passLevel) const {
    const CheckpointReward* reward = _findReward(index, passLevel);
    return reward && reward->isMainPrize;
}

ActivityEvent::MainPrizeType ActivityEvent::getMainPrizeType(uint32_t index,
                                                             GeneralPassLevel passLevel) const {
    const CheckpointReward* reward = _findReward(index, passLevel);
    return reward ? reward->mainPrizeType : MainPrizeType::None;
}

bool ActivityEvent::_isOpenPending(uint32_t index, GeneralPassLevel passLevel) const {
    return std::any_of(mPendingOpens.begin(), mPendingOpens.end(), [&](const PendingOpen& open) {
        return open.index == index && open.passLevel == passLevel;
    });
}

bool ActivityEvent::openMainPrizeAtCheckpoint(uint32_t index, GeneralPassLevel passLevel,
                                              OpenCallback callback) {
    if (!VANTOR_CHECK(canCollectCheckpointReward(index, passLevel)) ||
        !VANTOR_CHECK(!_isOpenPending(index, passLevel)))
        return false;
    const uint32_t requestId =
        protocol::request_openPrize(getType(), index, passLevel,
                                    [this, index, passLevel, callback = std::move(callback)](
                                        const messages::OpenActivityEventPrizeResponse* response) {
                                        std::erase_if(mPendingOpens, [&](const PendingOpen& open) {
                                            return open.index == index && open.passLevel == passLevel;
                                        });
                                        if (response)
                                            _onPrizeOpened(index, passLevel, callback, *response);
                                    });
    if (requestId != 0)
        mPendingOpens.push_back({index, passLevel, requestId});
    return requestId != 0;
}

void ActivityEvent::_onPrizeOpened(uint32_t index, GeneralPassLevel passLevel, const OpenCallback& callback,
                                   const messages::OpenActivityEventPrizeResponse& response) {
    if (!_findReward(index, passLevel))
        return;
    CheckpointReward& prize = mCheckpoints[index].rewards[trackOf(passLevel)];
    if (!prize.isCollected())
        prize._markAsCollected();
    gameAPI::Reward limited, unique, reward;
    limited.load(response.limited_reward(), gameAPI::RewardedActivityType::Num, false);
    if (!limited.isEmpty()) {
        ++mLimitedRewardsCount[static_cast<size_t>(getMainPrizeType(index, passLevel))];
        limited.collect();
    }
    unique.load(response.unique_reward(), gameAPI::RewardedActivityType::Num, false);
    if (!unique.isEmpty())
        unique.collect();
    reward.load(response.reward(), gameAPI::RewardedActivityType::Num, false);
    if (!reward.isEmpty())
        reward.collect();
    if (callback)
        callback(limited, unique, reward);
}

std::vector<ActivityEvent::PossibleReward>
ActivityEvent::getMainPrizePossibleRewards(MainPrizeType type, uint32_t& numSlots) const {
    std::vector<PossibleReward> list;
    numSlots = 0;
    if (!VANTOR_CHECK_ENUM(MainPrizeType, type, MainPrizeType::None))
        return list;
    const plist::Elem elem = remoteConfig(kMainPrizeConfig)
                                 .getElem("events")
                                 .getElem(mMainPrizes[static_cast<size_t>(type)].configNamespace.data());
    if (!VANTOR_CHECK(elem.isValid()))
        return list;
    numSlots = static_cast<uint32_t>(std::max(elem.getElem("rewards_count").getInt(0), 0));
    if (!VANTOR_CHECK(numSlots > 0))
        return list;
    const plist::Elem groupsElem = elem.getElem("loot_groups");
    if (!VANTOR_CHECK(groupsElem.isValid()))
        return list;
    float totalPobability = 0;
    bool hasLimitedReward = false;
    for (unsigned g = 0; g < groupsElem.getNumElems(); ++g) {
        const plist::Elem group = groupsElem.getElemAt(g);
        const bool isLimited = group.getElem("is_limited").getBool(false);
        const bool isUnique = group.getElem("is_unique").getBool(false);
        const float chance = group.getElem("chance").getFloat(0);
        if (chance < kMinChance)
            continue;
        const plist::Elem groupRewardsElem = group.getElem("rewards");
        if (!VANTOR_CHECK(groupRewardsElem.isValid()))
            continue;
        for (unsigned r = 0; r < groupRewardsElem.getNumElems(); ++r) {
            PossibleReward possibleReward{gameAPI::Reward::fromPlist(groupRewardsElem.getElemAt(r)),
                                          isLimited, isUnique, chance};
            if (!VANTOR_CHECK(!possibleReward.reward.isEmpty()))
                continue;
            if (isLimited) {
                const std::vector<gameAPI::RewardItem>& rewardItems = possibleReward.reward.getItems();
                if (!VANTOR_CHECK(!hasLimitedReward) || !VANTOR_CHECK((uint)rewardItems.size() == 1))
                    continue;
                hasLimitedReward = true;
            }
            list.push_back(std::move(possibleReward));
        }
        totalPobability += chance;
    }
    if (VANTOR_CHECK(totalPobability > kMinChance))
        for (PossibleReward& entry : list)
            entry.chance = entry.chance * 100 / totalPobability;
    return list;
}

Material* ActivityEvent::getMainPrizeMaterial(MainPrizeType type) const {
    if (!VANTOR_CHECK_ENUM(MainPrizeType, type, MainPrizeType::None))
        return nullptr;
    if (Material* own = mMainPrizes[static_cast<size_t>(type)].prizeMaterial.get())
        return own;
    for (const MainPrize& prize : mMainPrizes)
        if (prize.prizeMaterial)
            return prize.prizeMaterial.get();
    return nullptr;
}

Material* ActivityEvent::getOpenMainPrizeMaterial(MainPrizeType type) const {
    if (!VANTOR_CHECK_ENUM(MainPrizeType, type, MainPrizeType::None))
        return nullptr;
    if (Material* own = mMainPrizes[static_cast<size_t>(type)].openPrizeMaterial.get())
        return own;
    for (const MainPrize& prize : mMainPrizes)
        if (prize.openPrizeMaterial)
            return prize.openPrizeMaterial.get();
    return nullptr;
}

uint32_t ActivityEvent::getLimitedRewardsCount(MainPrizeType type) const {
    if (!VANTOR_CHECK_ENUM(MainPrizeType, type, MainPrizeType::None))
        return 0;
    return mLimitedRewardsCount[static_cast<size_t>(type)];
}

void ActivityEvent::addToPremiumPointsBox(uint32_t points) {
    const uint64_t sum = uint64_t{mPremiumPointsBox} + points;
    mPremiumPointsBox = static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
}

void ActivityEvent::collectPremiumPointsBox() {
    PlayerProfile::get().addResourceWithLimit({getPointsResourceType(getType()), mPremiumPointsBox});
    mPremiumPointsBox = 0;
}

void ActivityEvent::addLevels(uint32_t count) {
    if (!VANTOR_CHECK_NOT_BELOW(count, 1) || !VANTOR_CHECK_NOT_ABOVE(count, 100))
        return;
    PlayerProfile::get().addResourceWithLimit(
        {getPointsResourceType(getType()), uint64_t{count} * mPointsForCheckpoint});
}

ActivityEventSummon* ActivityEventSummon::get() {
    return feature<ActivityEventSummon>();
}

void ActivityEventSummon::registerFeature(bool registered) {
    registerAs<ActivityEventSummon>(registered);
}

ActivityEventSummon::ActivityEventSummon() {
    getQuests().setRepeatable(true);
    getQuests().setAutoCollect(true);
}

bool ActivityEventSummon::_load(const proto_vantor::OwnerEnterResponse& response) {
    return _loadSummon(response.activity_event_summon());
}

bool ActivityEventSummon::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_activity_event_summon())
        return false;
    return _loadSummon(response.activity_event_summon());
}

bool ActivityEventSummon::_loadSummon(
    const proto_vantor::activity_event_summon::ActivityEventSummon& message) {
    if (!_loadImpl(message.activity_event_summon()))
        return false;
    return getQuests().loadList(message.quests());
}

} // namespace activity_event::api
