// The rating arena window's attack tab: the opponent pool grouped by
// difficulty, hardest first, with each opponent's reward or result and an
// attack button, and the refresh button with its countdown. The tab's state
// is file-level (one attack tab at a time). Main thread only.
#pragma once

#include <string>

namespace rating_arena::api {
class AttackPlayer;
} // namespace rating_arena::api

namespace rating_arena::ui {

class RatingArenaMainPopup;

struct RatingArenaMainAttackTab {
    // Forgets the content, stops the countdown and drops the popup's
    // free-refresh callback.
    static void clear(RatingArenaMainPopup& popup);
    static void _updateRefreshButton();
    static void _fillScroller();
    static void _item(unsigned index, const api::AttackPlayer& player, float& y);
    static bool _isListedBefore(const api::AttackPlayer* a, const api::AttackPlayer* b);
    // An account no longer in the pool does nothing but rebuild the list.
    static void _attack(const std::string& accountId);
    static void _showOpponentInfo(const std::string& accountId);
};

} // namespace rating_arena::ui
