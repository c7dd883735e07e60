// How the idle quests tell the server that the feature was unlocked and which
// units went on or came back from a quest (owner actions into the pending
// batch). Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace idle_quests::api::protocol {

void action_unlockIdleQuests();
// Unit uids in the caller's order; an empty list still records the start.
void action_startIdleQuest(uint32_t questId, const std::vector<uint32_t>& unitIds);
void action_collectIdleQuest(uint32_t questId);

} // namespace idle_quests::api::protocol
