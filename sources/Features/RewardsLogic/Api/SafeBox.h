// The VIP safe boxes' kinds and their protocol numbers. Any thread; plain
// values.
#pragma once

#include "sources/Context/Protocol/Proto/rewards.pb.h"

namespace rewards_logic::api {

class SafeBox {
public:
    // The quest list or the idle quests a safe rewards.
    enum class Type : int {
        DailyQuests = 0,
        WeeklyQuests = 1,
        CampaignQuests = 2,
        IdleQuests = 3,
        Num = 4,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::rewards::VipSafeTypes typeToProto(Type type);
};

} // namespace rewards_logic::api
