#include "sources/Features/ActivityReward/Api/activity_reward_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace activity_reward::api::protocol {
namespace {

proto_vantor::UncategorizedActions* uncategorizedActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_uncategorized_actions();
}

} // namespace

void action_collectReward(bool bonus, uint32_t rewardNumber) {
    proto_vantor::CollectActivityReward* collect = uncategorizedActions()->mutable_collect_activity_reward();
    collect->set_collect_bonus_reward(bonus);
    collect->set_reward_number(rewardNumber);
}

void action_collectAllRewards() {
    uncategorizedActions()->mutable_collect_all_activity_rewards();
}

} // namespace activity_reward::api::protocol
