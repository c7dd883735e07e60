#include "sources/Features/Vip/Api/vip_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace vip::api::protocol {

void action_collectVipLevelReward(uint32_t level) {
    gameAPI::protocol::createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_collect_vip_level_reward()
        ->set_reward_index(level - 1);
}

} // namespace vip::api::protocol
