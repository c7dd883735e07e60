#include "sources/Features/Quests/Api/quests_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace quests::api::protocol {

namespace game = gameAPI::protocol;

void action_collectQuestReward(Quest::AggregatorType type, uint32_t questIndex, bool isVipReward) {
    proto_vantor::CollectQuestReward* reward =
        game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_collect_quest_reward();
    reward->set_aggregator_type(toProto(type));
    reward->set_quest_index(questIndex);
    reward->set_is_vip_reward(isVipReward);
}

void action_collectAggregatorReward(Quest::AggregatorType type) {
    game::createOwnerUserAction()
        ->mutable_quests_actions()
        ->mutable_collect_quest_aggregator_reward()
        ->set_aggregator_type(toProto(type));
}

uint32_t request_getQuests(Quest::AggregatorType type, QuestsCallback callback) {
    proto_vantor::GetQuestsRequest request;
    request.add_aggregator_types(toProto(type));
    return game::_request<proto_vantor::GetQuestsResponse>(std::move(callback),
                                                           "/proto_gs_api/owner/get_quests", request,
                                                           game::InputPolicy::BlockInputLateIndicator, true);
}

} // namespace quests::api::protocol
