// The activity events' quest lists: their kinds, a quest's progress as the
// server is told it, and the kinds' protocol numbers. Any thread; plain
// values.
#pragma once

#include <cstdint>
#include <string>

namespace proto_vantor::activity_event {
enum ActivityEventQuestAggregatorType : int;
} // namespace proto_vantor::activity_event

namespace activity_event::api {

class ActivityEventQuests {
public:
    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Num = 2,
    };

    // One quest's progress.
    struct QuestInfo {
        std::string id;
        AggregatorType aggregatorType = AggregatorType::Daily;
        uint32_t counter = 0;
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::activity_event::ActivityEventQuestAggregatorType
    aggregatorTypeToProto(AggregatorType type);
};

} // namespace activity_event::api
