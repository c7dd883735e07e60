// The rating arena window's alliance members tab: the members of the own
// alliance by war points, then power, then who joined first, each with best
// power, war points and rank; an avatar's tap opens that player's profile.
// Main thread only; the tab's state is file-level (one window at a time).
#pragma once

#include <cstdint>

class UIElement;

namespace gameAPI {
class AlienProfile;
}

namespace rating_arena::ui {

struct RatingArenaMainAllianceMembersTab {
    // Forgets the tab's elements (they go with the content), cancels an
    // outstanding member request and stops the busy indicator.
    static void clear();

    // Replaces the waiting area by the member list or the empty-list text.
    static void _requestCallback(UIElement* content);
    static UIElement* _item(unsigned index, const gameAPI::AlienProfile& member);
    // Member order: more war points, then more power of all units, then the
    // earlier join.
    static bool _isListedBefore(const gameAPI::AlienProfile& a, const gameAPI::AlienProfile& b);

    struct testing {
        // The outstanding member request's id; 0 when none.
        static uint32_t requestHandle();
    };
};

} // namespace rating_arena::ui
