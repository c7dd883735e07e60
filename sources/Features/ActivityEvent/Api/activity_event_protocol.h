// How the two activity events (the event, feature 30, and its summon
// variant, 31) tell the server about quests, checkpoint rewards, ratings and
// bought levels (owner actions into the pending batch) and ask for quests,
// prizes and ratings (typed requests). Every call takes the feature's type
// and picks that event's messages and paths; any other type records and
// sends nothing. Main thread only.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventShop.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace proto_vantor::activity_event {
class GetActivityEventQuestsResponse;
class GetActivityEventRatingResponse;
class OpenActivityEventPrizeResponse;
} // namespace proto_vantor::activity_event

namespace activity_event::api::protocol {

using gameAPI::Feature;
using GeneralPassLevel = ActivityEventShop::GeneralPassLevel;

// One entry per quest, in order; an empty list still records the action.
// The summon event sends no aggregator.
void action_setQuestsProgress(Feature::Type type, const std::vector<ActivityEventQuests::QuestInfo>& quests);
// The event sends the aggregator and ignores the count; the summon event
// sends the count, at least 1, and ignores the aggregator.
void action_collectQuestPoints(Feature::Type type, ActivityEventQuests::AggregatorType aggregatorType,
                               const std::string& questId, uint32_t count);
// `checkpointIndex` counts from 0; a pass level above Free collects that
// general pass's reward.
void action_collectReward(Feature::Type type, uint32_t checkpointIndex, GeneralPassLevel passLevel);
void action_collectRatingReward(Feature::Type type);
// The event only; the summon event records nothing.
void action_buyLevels(Feature::Type type, uint32_t levels);

// A failure restarts the game, so a callback only ever sees a parsed answer.
// Each returns the request's id, 0 when nothing was sent (then the callback
// is never called).
using QuestsCallback =
    std::function<void(const proto_vantor::activity_event::GetActivityEventQuestsResponse*)>;
using PrizeCallback =
    std::function<void(const proto_vantor::activity_event::OpenActivityEventPrizeResponse*)>;
using RatingCallback =
    std::function<void(const proto_vantor::activity_event::GetActivityEventRatingResponse*)>;

// The event only; input blocked with the late indicator.
uint32_t request_getQuests(Feature::Type type, const std::vector<ActivityEventQuests::AggregatorType>& types,
                           QuestsCallback callback);
// Input blocked. The server numbers checkpoints from 1.
uint32_t request_openPrize(Feature::Type type, uint32_t checkpointIndex, GeneralPassLevel passLevel,
                           PrizeCallback callback);
// In the background.
uint32_t request_getRating(Feature::Type type, uint32_t hqLevel, RatingCallback callback);

} // namespace activity_event::api::protocol
