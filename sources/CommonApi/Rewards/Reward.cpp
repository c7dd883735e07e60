#include "sources/CommonApi/Rewards/Reward.h"

#include "sources/CommonApi/model_check.h"

namespace gameAPI {
namespace {

Reward::Collector& rewardCollector() {
    static Reward::Collector collector;
    return collector;
}

} // namespace

Reward Reward::fromPlist(const plist::Elem& elem) {
    Reward reward;
    if (!VANTOR_CHECK(elem.isValid()))
        return reward;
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
    if (!VANTOR_CHECK(!mIsCollected))
        return false;
    mIsCollected = true;
    if (rewardCollector())
        rewardCollector()(*this);
    return true;
}

} // namespace gameAPI
