#include "sources/Features/Supply/Api/supply_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace supply::api::protocol {

void action_collectSupplyReward() {
    // The server expects this fixed value.
    gameAPI::protocol::createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_collect_supply_reward()
        ->set_any_int(777);
}

} // namespace supply::api::protocol
