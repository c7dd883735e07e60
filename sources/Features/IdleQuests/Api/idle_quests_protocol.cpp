#include "sources/Features/IdleQuests/Api/idle_quests_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace idle_quests::api::protocol {

namespace game = gameAPI::protocol;

void action_unlockIdleQuests() {
    game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_unlock_feature()->set_feature(
        proto_vantor::IDLE_QUESTS);
}

void action_startIdleQuest(uint32_t questId, const std::vector<uint32_t>& unitIds) {
    proto_vantor::StartIdleQuest* start =
        game::createOwnerUserAction()->mutable_idle_quests_actions()->mutable_start_idle_quest();
    start->set_quest_id(questId);
    for (uint32_t unitId : unitIds)
        start->add_unit_ids(unitId);
}

void action_collectIdleQuest(uint32_t questId) {
    game::createOwnerUserAction()->mutable_idle_quests_actions()->mutable_collect_idle_quest()->set_quest_id(
        questId);
}

} // namespace idle_quests::api::protocol
