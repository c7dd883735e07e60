#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"

#include "sources/Context/Protocol/Proto/activity_event_summon.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <algorithm>
#include <utility>

namespace activity_event::api::protocol {
namespace {

namespace game = gameAPI::protocol;
namespace summon = proto_vantor::activity_event_summon;
namespace messages = proto_vantor::activity_event;

bool isEvent(Feature::Type type) {
    return type == Feature::Type::ActivityEvent;
}

bool isSummon(Feature::Type type) {
    return type == Feature::Type::ActivityEventSummon;
}

proto_vantor::ActivityEventActions* eventActions() {
    return game::createOwnerUserAction()->mutable_activity_event_actions();
}

summon::ActivityEventSummonActions* summonActions() {
    return game::createOwnerUserAction()->mutable_activity_event_summon_actions();
}

// The event's path, the summon event's, or null for another feature.
const char* pathOf(Feature::Type type, const char* eventPath, const char* summonPath) {
    return isEvent(type) ? eventPath : isSummon(type) ? summonPath : nullptr;
}

// Both reward actions and the prize request name the track alike: the free
// one as not general, pass n as general reward n - 1.
template <class Message> void setPassLevel(Message* message, GeneralPassLevel passLevel) {
    const auto level = static_cast<uint32_t>(passLevel);
    message->set_is_general(level != 0);
    message->set_general_reward_index(level == 0 ? 0 : level - 1);
}

} // namespace

void action_setQuestsProgress(Feature::Type type, const std::vector<ActivityEventQuests::QuestInfo>& quests) {
    if (isEvent(type)) {
        proto_vantor::SetActivityEventQuestProgress* progress =
            eventActions()->mutable_set_activity_event_quest_progress();
        for (const ActivityEventQuests::QuestInfo& quest : quests) {
            auto* entry = progress->add_quests();
            entry->set_aggregator_type(ActivityEventQuests::aggregatorTypeToProto(quest.aggregatorType));
            entry->set_quest_id(quest.uid);
            entry->set_counter(quest.counter);
        }
    } else if (isSummon(type)) {
        summon::SetActivityEventSummonQuestProgress* progress =
            summonActions()->mutable_set_activity_event_summon_quest_progress();
        for (const ActivityEventQuests::QuestInfo& quest : quests) {
            auto* entry = progress->add_quests();
            entry->set_quest_id(quest.uid);
            entry->set_counter(quest.counter);
        }
    }
}

void action_collectQuestPoints(Feature::Type type, ActivityEventQuests::AggregatorType aggregatorType,
                               const std::string& questId, uint32_t count) {
    if (isEvent(type)) {
        proto_vantor::CollectActivityEventQuestPoints* points =
            eventActions()->mutable_collect_activity_event_quest_points();
        points->set_aggregator_type(ActivityEventQuests::aggregatorTypeToProto(aggregatorType));
        points->set_quest_id(questId);
    } else if (isSummon(type)) {
        summon::CollectActivityEventSummonQuestPoints* points =
            summonActions()->mutable_collect_activity_event_summon_quest_points();
        points->set_quest_id(questId);
        points->set_count(std::max<uint32_t>(count, 1));
    }
}

void action_collectReward(Feature::Type type, uint32_t checkpointIndex, GeneralPassLevel passLevel) {
    if (isEvent(type)) {
        proto_vantor::CollectActivityEventReward* reward =
            eventActions()->mutable_collect_activity_event_reward();
        reward->set_checkpoint_index(checkpointIndex);
        setPassLevel(reward, passLevel);
    } else if (isSummon(type)) {
        summon::CollectActivityEventSummonReward* reward =
            summonActions()->mutable_collect_activity_event_summon_reward();
        reward->set_checkpoint_index(checkpointIndex);
        setPassLevel(reward, passLevel);
    }
}

void action_collectRatingReward(Feature::Type type) {
    if (isEvent(type))
        eventActions()->mutable_collect_activity_event_rating_reward();
    else if (isSummon(type))
        summonActions()->mutable_collect_activity_event_summon_rating_reward();
}

void action_buyLevels(Feature::Type type, uint32_t levels) {
    if (isEvent(type))
        eventActions()->mutable_buy_activity_event_levels()->set_levels(levels);
}

uint32_t request_getQuests(Feature::Type type, const std::vector<ActivityEventQuests::AggregatorType>& types,
                           QuestsCallback callback) {
    if (!isEvent(type))
        return 0;
    messages::GetActivityEventQuestsRequest request;
    for (ActivityEventQuests::AggregatorType aggregatorType : types)
        request.add_aggregator_types(ActivityEventQuests::aggregatorTypeToProto(aggregatorType));
    return game::_request<messages::GetActivityEventQuestsResponse>(
        std::move(callback), "proto_gs_api/activity_event/get_activity_event_quests", request,
        game::InputPolicy::BlockInputLateIndicator, true);
}

uint32_t request_openPrize(Feature::Type type, uint32_t checkpointIndex, GeneralPassLevel passLevel,
                           PrizeCallback callback) {
    const char* path = pathOf(type, "proto_gs_api/activity_event/open_activity_event_prize",
                              "proto_gs_api/activity_event_summon/open_activity_event_summon_prize");
    if (!path)
        return 0;
    messages::OpenActivityEventPrizeRequest request;
    request.set_level(checkpointIndex + 1);
    setPassLevel(&request, passLevel);
    return game::_request<messages::OpenActivityEventPrizeResponse>(std::move(callback), path, request,
                                                                    game::InputPolicy::BlockInput, true);
}

uint32_t request_getRating(Feature::Type type, uint32_t hqLevel, RatingCallback callback) {
    const char* path = pathOf(type, "proto_gs_api/activity_event/get_rating",
                              "proto_gs_api/activity_event_summon/get_activity_event_summon_rating");
    if (!path)
        return 0;
    messages::GetActivityEventRatingRequest request;
    request.set_hq_level(hqLevel);
    return game::_request<messages::GetActivityEventRatingResponse>(std::move(callback), path, request,
                                                                    game::InputPolicy::Background, true);
}

} // namespace activity_event::api::protocol
