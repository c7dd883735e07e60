// The least of the rating arena window's alliance members tab: its builder
// clears the content. Main thread only.
#pragma once

namespace rating_arena::ui {

struct RatingArenaMainAllianceMembersTab {
    static void clear();
};

} // namespace rating_arena::ui
