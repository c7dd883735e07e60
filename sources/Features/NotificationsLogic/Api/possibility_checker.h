// Whether one of the game's 154 attention possibilities is active now, as
// the notifications logic and the base's building views ask it: a pure
// query of the context's features and the player's profile. Main thread
// only; nothing returned is owned.
#pragma once

#include <cstdint>
#include <functional>

namespace notifications_logic::api::possibility_checker {

// (possibility, the object's id or -1 for none) whether the possibility is
// active now; an unknown possibility is reported and false.
bool check(uint32_t possibility, int id);

// The parts of a packed research key, category × 1000 + group × 100 + item;
// category 6, group 3 and item 28 mean all to the research query.
struct ResearchKey {
    uint32_t category = 0;
    uint32_t group = 0;
    uint32_t item = 0;

    bool operator==(const ResearchKey&) const = default;
};
ResearchKey splitResearchKey(uint32_t key);

// An installed answer replaces the features' (the notifications logic's
// tests drive it so); empty gives the features back.
using Answer = std::function<bool(uint32_t possibility, int id)>;
void setAnswer(Answer answer);

} // namespace notifications_logic::api::possibility_checker
