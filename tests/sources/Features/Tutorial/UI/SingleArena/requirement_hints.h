// Counts the campaign-requirement hints the arena's popups show, through the
// hook they share. Main thread only.
#pragma once

#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"

namespace single_arena_ui_test {

inline int& requirementHints() {
    static int calls = 0;
    return calls;
}

inline void countRequirementHint(gameAPI::Feature&) {
    ++requirementHints();
}

// Counts from 0 until the next stop.
inline void countRequirementHints() {
    requirementHints() = 0;
    single_arena::ui::SingleArenaLeaguesPopup::setCampaignRequirementHint(&countRequirementHint);
}

inline void stopCountingRequirementHints() {
    single_arena::ui::SingleArenaLeaguesPopup::setCampaignRequirementHint(nullptr);
}

} // namespace single_arena_ui_test
