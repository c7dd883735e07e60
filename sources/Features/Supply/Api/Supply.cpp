#include "sources/Features/Supply/Api/Supply.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Supply/Api/supply_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace supply::api {
namespace {

constexpr const char* kTimerTag = "Timer";

} // namespace

Supply* Supply::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<Supply*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void Supply::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Supply; } : nullptr);
}

bool Supply::_load(const proto_vantor::OwnerEnterResponse& response) {
    for (const proto_vantor::SupplyItem& message : response.supply().supply_items()) {
        Item item;
        item.reward.load(message.reward(), gameAPI::RewardedActivityType::Num, true);
        item.collectAt = static_cast<int64_t>(message.collect_at());
        item.cooldown = std::max(message.cooldown(), kMinCooldown);
        mItems.push_back(std::move(item));
    }
    _createTimer();
    return true;
}

int Supply::getCurrentRewardIndex() const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (!mItems[i].reward.isCollected())
            return static_cast<int>(i);
    return -1;
}

bool Supply::_isValidIndex(int index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mItems.size()-1);
    // clang-format on
}

gameAPI::Reward Supply::getReward(int index) const {
    return _isValidIndex(index) ? mItems[static_cast<size_t>(index)].reward : gameAPI::Reward();
}

uint32_t Supply::getSecondsToReward(int index) const {
    if (!_isValidIndex(index))
        return 0;
    const int64_t left = mItems[static_cast<size_t>(index)].collectAt - api_tools::getServerTime();
    return left > 0 ? static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX)) : 0;
}

bool Supply::canCollectCurrentReward() const {
    const int current = getCurrentRewardIndex();
    return current >= 0 && api_tools::getServerTime() >= mItems[static_cast<size_t>(current)].collectAt;
}

bool Supply::collectCurrentReward() {
    if (!VANTOR_CHECK(canCollectCurrentReward()))
        return false;
    const auto current = static_cast<size_t>(getCurrentRewardIndex());
    mItems[current].reward.collect();
    if (current + 1 < mItems.size())
        mItems[current + 1].collectAt = api_tools::getServerTime() + mItems[current + 1].cooldown;
    _createTimer();
    event::sendEvent(kChangedEvent);
    protocol::action_collectSupplyReward();
    return true;
}

void Supply::_createTimer() {
    _removeTimer(kTimerTag);
    const int current = getCurrentRewardIndex();
    if (current < 0 || canCollectCurrentReward())
        return;
    // The timer fires once, when the reward has become collectible, so
    // there is nothing to arm after it (and it must not delete itself while
    // it runs).
    _createTimestampTimer(kTimerTag, mItems[static_cast<size_t>(current)].collectAt,
                          [] { event::sendEvent(kChangedEvent); });
}

} // namespace supply::api
