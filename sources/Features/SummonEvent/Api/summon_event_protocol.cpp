#include "sources/Features/SummonEvent/Api/summon_event_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace gameAPI::protocol {

void collectSummonEventRewards(uint32_t checkpointIndex) {
    createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_collect_summon_event_rewards()
        ->set_checkpoint_index(checkpointIndex);
}

} // namespace gameAPI::protocol
