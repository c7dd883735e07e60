#include "sources/Features/ActivityReward/Api/ActivityReward.h"

#include <memory>

namespace activity_reward::api {
namespace {

std::unique_ptr<ActivityReward>& instance() {
    static std::unique_ptr<ActivityReward> reward;
    return reward;
}

} // namespace

ActivityReward* ActivityReward::get() {
    return instance().get();
}

int ActivityReward::getCurrentIndex() const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (!mItems[i].collected)
            return static_cast<int>(i);
    return -1;
}

gameAPI::Reward ActivityReward::getItemReward(uint32_t index, uint32_t which) const {
    return index < mItems.size() && which < 2 ? mItems[index].rewards[which] : gameAPI::Reward();
}

uint32_t ActivityReward::getItemSecondsLeft(uint32_t index) const {
    return index < mItems.size() ? mItems[index].secondsLeft : 0;
}

bool ActivityReward::canCollect(uint32_t index) const {
    return index < mItems.size() && !mItems[index].collected && mItems[index].secondsLeft == 0;
}

ActivityReward* ActivityReward::testing::create() {
    instance() = std::make_unique<ActivityReward>();
    return get();
}

void ActivityReward::testing::remove() {
    instance().reset();
}

} // namespace activity_reward::api
