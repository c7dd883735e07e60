// The sides and life-cycle states every battle part shares, and the team
// check that battle operations make. Any thread; plain values.
#pragma once

#include "sources/CommonApi/proto_enum.h"

namespace battle {

// The player's side on the left, the enemy on the right; Both where an
// operation accepts either.
enum class Team : int { Left = 0, Right = 1, Both = 2 };

namespace api {
enum class BattleState : int { None = 0, Inited = 1, Running = 2, Paused = 3, Finished = 4 };
} // namespace api

} // namespace battle

// True for Left and Right; otherwise the invalid-team report and false.
#define BATTLE_CHECK_TEAM(team) VANTOR_CHECK_ENUM(Team, team, 2)

// True when the condition holds; otherwise the report "Fail to" with the
// condition's text, and false.
// clang-format off
#define BATTLE_FAIL_TO(condition) ((condition) || TOLMAR_SOFT_ASSERT(!"Fail to " #condition" !!!"))
// clang-format on
