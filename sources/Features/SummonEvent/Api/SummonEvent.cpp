#include "sources/Features/SummonEvent/Api/SummonEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/SummonEvent/Api/summon_event_protocol.h"
#include "sources/Tools/api_tools.h"

namespace summon_event::api {
namespace {

// The remote config "events_summon_event".
constexpr unsigned kEventConfig = 26;
constexpr const char* kTimerTag = "Timer";
// Outside the sources announced to the rewards logic.
constexpr auto kRewardSource = static_cast<gameAPI::RewardedActivityType>(13);

void drop(Material*& material) {
    if (material)
        material->release();
    material = nullptr;
}

} // namespace

SummonEvent* SummonEvent::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<SummonEvent*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void SummonEvent::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new SummonEvent; } : nullptr);
}

SummonEvent::SummonEvent() = default;

SummonEvent::~SummonEvent() {
    drop(mBannerMaterial);
    drop(mBackgroundMaterial);
}

bool SummonEvent::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::SummonEvent& message = response.summon_event();
    mCheckpoints.clear();
    mCheckpoints.reserve(static_cast<size_t>(message.checkpoints_size()));
    for (const proto_vantor::SummonEventCheckpoint& checkpoint : message.checkpoints()) {
        Checkpoint loaded;
        loaded.reward.load(checkpoint.reward(), kRewardSource, true);
        loaded.condition = checkpoint.condition();
        mCheckpoints.push_back(std::move(loaded));
    }
    mStartTimestamp = message.start_timestamp();
    mEndTimestamp = message.end_timestamp();
    mPoints = message.points();
    _createTimer();
    if (!response.has_summon_event() || !message.has_content())
        return true;
    if (message.content().has_banner_url())
        _requestImage(message.content().banner_url(), mBannerMaterial, mBannerImageCallback);
    if (message.content().has_background_url())
        _requestImage(message.content().background_url(), mBackgroundMaterial, mBackgroundImageCallback);
    return true;
}

void SummonEvent::_requestImage(const proto_vantor::ResourceUrl& url, Material*& target,
                                std::shared_ptr<ImageCallback>& callback) {
    callback = std::make_shared<ImageCallback>(
        [&target](Material* material, const image_loader::ImageInfos::ImageInfo* info) {
            drop(target);
            if (material) {
                material->addRef();
                target = material;
            } else {
                target = image_loader::createMaterial(info);
            }
        });
    image_loader::requestImage(image_loader::ImageInfos(url), callback);
}

std::string SummonEvent::getBanner() const {
    return mBannerMaterial && mBannerMaterial->getName().data() ? mBannerMaterial->getName().data() : "";
}

bool SummonEvent::isActive() const {
    return !mCheckpoints.empty() && api_tools::getSecondsUntil(static_cast<int64_t>(mEndTimestamp)) != 0 &&
           mBannerMaterial && mBackgroundMaterial;
}

uint32_t SummonEvent::getSecondsLeft() const {
    return api_tools::getSecondsUntil(static_cast<int64_t>(mEndTimestamp));
}

void SummonEvent::_createTimer() {
    _removeTimer(kTimerTag);
    if (!api_tools::isInFuture(static_cast<int64_t>(mEndTimestamp)))
        return;
    _createTimestampTimer(kTimerTag, static_cast<int64_t>(mEndTimestamp), [this] {
        event::sendEvent(kTimerEvent);
        if (getSecondsLeft() > 0)
            _createTimer();
        else
            _markAsOutOfDate();
    });
}

void SummonEvent::addPointsForUnit(gameAPI::Unit::Tier tier) {
    if (!isActive())
        return;
    const int points = getPointsForTier(tier);
    mPoints += static_cast<uint32_t>(points);
}

int SummonEvent::getPointsForTier(gameAPI::Unit::Tier tier) {
    const plist::Elem config(config::getNum() > 0 ? config::get(kEventConfig) : nullptr);
    return config.getElem("points").getElem(gameAPI::Unit::tierToString(tier)).getInt(0);
}

bool SummonEvent::_isValidIndex(int index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mCheckpoints.size()-1);
    // clang-format on
}

uint32_t SummonEvent::getCheckpointCondition(int index) const {
    return _isValidIndex(index) ? mCheckpoints[static_cast<size_t>(index)].condition : 0;
}

gameAPI::Reward SummonEvent::getCheckpointReward(int index) const {
    if (!_isValidIndex(index))
        return gameAPI::Reward::emptyReward();
    const gameAPI::Reward& stored = mCheckpoints[static_cast<size_t>(index)].reward;
    gameAPI::Reward copy;
    for (const gameAPI::RewardItem& item : stored.getItems())
        copy.addItem(item, true);
    if (stored.isCollected())
        copy._markAsCollected();
    return copy;
}

bool SummonEvent::canCollectReward(int index) const {
    if (mPoints < getCheckpointCondition(index))
        return false;
    const gameAPI::Reward reward = getCheckpointReward(index);
    return !reward.isEmpty() && !reward.isCollected();
}

bool SummonEvent::collectReward(int index) {
    if (!VANTOR_CHECK(canCollectReward(index)))
        return false;
    getCheckpointReward(index).collect();
    mCheckpoints[static_cast<size_t>(index)].reward._markAsCollected();
    gameAPI::protocol::collectSummonEventRewards(static_cast<uint32_t>(index));
    return true;
}

bool SummonEvent::hasRewardToCollect() const {
    size_t reached = 0;
    while (reached < mCheckpoints.size() && mCheckpoints[reached].condition <= mPoints)
        ++reached;
    for (size_t i = reached; i > 0; --i)
        if (!mCheckpoints[i - 1].reward.isCollected())
            return true;
    return false;
}

} // namespace summon_event::api
