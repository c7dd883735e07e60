// Whether one of the game's attention possibilities is active now, as the
// notifications logic, the notification markers and the base's building
// views ask it. Main thread only; nothing returned is owned. The answer
// comes from a function the game or a test installs; without one no
// possibility is active.
#pragma once

#include <cstdint>
#include <functional>

namespace notifications_logic::api::possibility_checker {

// (possibility, id or -1 for none) whether the possibility is active now.
bool check(uint32_t possibility, int id);

using Answer = std::function<bool(uint32_t possibility, int id)>;
// Later checks answer through `answer`; empty gives false again.
void setAnswer(Answer answer);

} // namespace notifications_logic::api::possibility_checker
