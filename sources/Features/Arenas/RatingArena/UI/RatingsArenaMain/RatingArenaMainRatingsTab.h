// The rating arena window's ratings tab: the rating of the player's league
// instance in a virtualised list with a points view and a rewards view, the
// own row framed and, while it lies below the visible rows or outside the
// list, pinned at the bottom; an early promotion banner leads to the leagues
// tab. The tab's state is file-level (one ratings tab at a time). Main
// thread only.
#pragma once

#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace rating_arena::ui {

struct RatingArenaMainRatingsTab {
    enum class TabType : int { Points = 0, Rewards = 1 };

    // Forgets the tab's elements (they go with the content), cancels a
    // pending rating request and stops the busy indicator.
    static void clear();
    // Per frame while the tab shows: the pinned row follows the own row.
    static void update();

    static void _onTab(TabType view, UIElement* content);
    static void _onRatingsLoaded(UIElement* content);
    static void _loadSeasonRewards(const std::string& instanceType);
    static void _fillScroller(UIElement* scroller, int firstIndex, glm::vec2 offset, TabType view);
    static void _resizeScroller(UIElement* scroller, bool scroll);
    static UIElement* _item(unsigned index, const api::RatingPlayer& player, bool own, TabType view,
                            bool outside, bool pinned);
    static void _placePinnedItem();
    static void _updatePinnedVisibility(UIElement* scroller);
    static void _checkPinnedItem(bool force);
    // The rating list's entry of that place in the opponent info popup.
    static void _showOpponentInfo(uint32_t place);

    struct testing {
        static TabType currentView();
        static bool isLoading();
    };
};

} // namespace rating_arena::ui
