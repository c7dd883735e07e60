// The least of the rating arena window's alliance tabs: the builders clear
// the content, the resets, the frame update and the after-show step are
// recorded. Main thread only.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>
#include <vector>

namespace rating_arena::ui {

class RatingArenaMainPopup;

struct RatingArenaMainAllianceRatingsTab {
    // Cancels the popup's running request.
    static void clear(RatingArenaMainPopup& popup);
    static void update(RatingArenaMainPopup& popup);
    static void onShown(RatingArenaMainPopup& popup);
};

struct RatingArenaMainAllianceMembersTab {
    static void clear();
};

namespace alliance_tabs_testing {
// "alliance_ratings", "alliance_members" for a build;
// "ratings_clear", "members_clear", "ratings_update", "ratings_shown".
std::vector<std::string>& calls();
} // namespace alliance_tabs_testing

} // namespace rating_arena::ui
