// The kinds of the timed events that the events list shows and the popup of
// an event's quests takes in its parameter. Any thread; plain values.
#pragma once

#include <cstdint>

namespace ui_event_tool {

enum class Type : int32_t {
    Bootcamp = 0,
    DailyLogin = 1,
    BattlePass = 2,
    OilBattlePass = 3,
    VipBattlePass = 4,
    SummonEvent = 5,
    ActivityEvent = 6,
    ActivityEventSummon = 7,
    BeginnersTournament = 8,
    ChampionsTournament = 9,
    GoldBattlePass = 10,
    // No programme chosen yet.
    Unset = 11,
};

} // namespace ui_event_tool
