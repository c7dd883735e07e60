// The rating arena window's history tab: the player's own attacks of the
// season, newest first, each with its opponent, points, reward and result.
// The tab's state is file-level (one history tab at a time). Main thread
// only.
#pragma once

namespace rating_arena::ui {

struct RatingArenaMainHistoryTab {
    static void clear();
    static void _fillScroller();
    static void _item(unsigned index, float& y);
    static void _showOpponentInfo(unsigned index);
};

} // namespace rating_arena::ui
