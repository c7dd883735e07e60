// A quest's list kinds and their protocol numbers. Any thread; plain values.
#pragma once

#include "sources/Context/Protocol/Proto/quests.pb.h"

namespace quests::api {

class Quest {
public:
    // The server-defined quest lists a quest belongs to.
    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Campaign = 2,
        Bootcamp = 3,
        DailyLogin = 4,
        Story = 5,
        Num = 6,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::QuestAggregatorType aggregatorTypeToProto(AggregatorType type);
};

} // namespace quests::api
