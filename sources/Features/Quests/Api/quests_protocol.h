// How the quest lists tell the server which rewards the player collected
// (owner actions into the pending batch) and ask a restarting list's new
// quests (a typed request). Main thread only.
#pragma once

#include "sources/Features/Quests/Api/Quest.h"

#include <cstdint>
#include <functional>

namespace proto_vantor {
class GetQuestsResponse;
} // namespace proto_vantor

namespace quests::api::protocol {

// The VIP flag always travels, so false is sent as absent.
void action_collectQuestReward(Quest::AggregatorType type, uint32_t questIndex, bool isVipReward);
// A whole list's reward; never the VIP one.
void action_collectAggregatorReward(Quest::AggregatorType type);

// The input is blocked (the indicator shows late) and a failure restarts the
// game, so the callback only ever sees a parsed answer. The request's id, 0
// when nothing was sent.
using QuestsCallback = std::function<void(const proto_vantor::GetQuestsResponse*)>;
uint32_t request_getQuests(Quest::AggregatorType type, QuestsCallback callback);

} // namespace quests::api::protocol
