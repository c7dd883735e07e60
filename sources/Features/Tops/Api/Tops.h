// The leaderboards' kinds and their protocol numbers, and what a scouting
// headquarters level opens of their milestones. Any thread for the
// plain conversions; getScoutingInfo reads remote config 54 on the main
// thread.
#pragma once

#include "sources/Context/Protocol/Proto/tops.pb.h"

#include <cstdint>

namespace tops::api {

class Tops {
public:
    // The 19 leaderboards, from campaign progress to the German commanders'
    // power.
    enum class TopType : int {
        Num = 19,
    };
    // Remote config "top_milestone_rewards".
    static constexpr unsigned kMilestonesConfig = 54;

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::TopType typeToProto(TopType type);
    // Over every leaderboard's entries under "tops.<kind>": the entries whose
    // "scouting_hq_level" (0 when unset) is at most `level`, and the
    // leaderboards holding at least one of them.
    static void getScoutingInfo(unsigned int level, unsigned int& tops, unsigned int& milestones);
};

} // namespace tops::api
