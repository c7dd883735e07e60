#include "sources/CommonApi/Rewards/Reward.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace gameAPI {
namespace {

Reward::Collector& rewardCollector() {
    static Reward::Collector collector;
    return collector;
}

} // namespace

Reward Reward::fromPlist(const plist::Elem& elem) {
    Reward reward;
    if (!elem.isValid()) {
        TOLMAR_SOFT_ASSERT(!"Fail to " "elem.isValid()" " !!!");
        return reward;
    }
    if (elem.getType() == plist::tArray)
        reward.mItemCount = elem.getNumElems();
    else if (elem.getType() == plist::tDict)
        reward.mItemCount = 1;
    return reward;
}

void Reward::setCollector(Collector collector) {
    rewardCollector() = std::move(collector);
}

bool Reward::collect() {
    if (mIsCollected) {
        TOLMAR_SOFT_ASSERT(!"Fail to " "!mIsCollected" " !!!");
        return false;
    }
    mIsCollected = true;
    if (rewardCollector())
        rewardCollector()(*this);
    return true;
}

} // namespace gameAPI
