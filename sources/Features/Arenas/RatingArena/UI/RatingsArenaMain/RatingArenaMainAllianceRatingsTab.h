// The rating arena window's alliances war rating: the alliances of the own
// alliance's instance with their war points, power and first-place badges,
// or with the season rewards of their places, the own row framed and, while
// it lies below the visible rows, pinned at the bottom. The list is filled
// once both the rating and the end of the window's animation have come. The
// tab's state is file-level (one window at a time). Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include <memory>

class UIElement;

namespace alliances::api {
class Alliance;
}

namespace rating_arena::ui {

class RatingArenaMainPopup;

struct RatingArenaMainAllianceRatingsTab {
    enum class TabType : int { Leaders = 0, Rewards = 1 };

    // Forgets the tab's elements (they go with the content), cancels the
    // popup's request and stops the busy indicator.
    static void clear(RatingArenaMainPopup& popup);
    // Per frame while the tab shows: the pinned row follows the own row.
    static void update();
    // The window's show or tab animation ended while the tab shows.
    static void onTabAnimFinished(RatingArenaMainPopup& popup);

    static void _fill(RatingArenaMainPopup& popup);
    static void _onTab(TabType subTab, RatingArenaMainPopup& popup);
    static void _fillScroller(UIElement* list, int firstIndex, glm::vec2 offset, TabType subTab);
    static UIElement* _item(unsigned index, const std::shared_ptr<alliances::api::Alliance>& alliance,
                            bool own, TabType subTab, bool notPlaced, bool pinned);
    static void _placePinnedItem();
    static void _updatePinnedItemVisibility();
    static void _updatePinnedItem(bool force);

    struct testing {
        static TabType currentSubTab();
    };
};

} // namespace rating_arena::ui
