// Whether one of the game's attention possibilities is active now, as the
// notification markers and the base's building views ask it. Main thread
// only; nothing returned is owned. The least of the checker: no feature the
// possibilities are about is present, so none is active.
#pragma once

#include <cstdint>

namespace notifications_logic::api::possibility_checker {

// (possibility, id or -1 for none) whether the possibility is active now.
bool check(uint32_t possibility, int id);

} // namespace notifications_logic::api::possibility_checker
