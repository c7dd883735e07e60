#include "sources/Features/Supply/Api/Supply.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <memory>

namespace supply::api {
namespace {

std::unique_ptr<Supply>& instance() {
    static std::unique_ptr<Supply> supply;
    return supply;
}

} // namespace

Supply* Supply::get() {
    return instance().get();
}

gameAPI::Reward Supply::getItemReward(uint32_t index) const {
    return index < mRewards.size() ? mRewards[index] : gameAPI::Reward();
}

void Supply::collect() {
    if (!TOLMAR_SOFT_ASSERT(canCollectCurrentReward()))
        return;
    ++mCurrentIndex;
    event::sendEvent(kChangedEvent);
}

Supply* Supply::testing::create() {
    instance() = std::make_unique<Supply>();
    return get();
}

void Supply::testing::remove() {
    instance().reset();
}

} // namespace supply::api
