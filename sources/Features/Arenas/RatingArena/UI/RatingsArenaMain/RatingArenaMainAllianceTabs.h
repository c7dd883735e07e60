// The least of the rating arena window's alliance and defence tabs and of the
// early promotion and defeat popups: the builders clear the content, the
// resets, the frame update and the after-show step are recorded, and the
// two popups are registered empty. Main thread only.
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

class RatingArenaEarlyPromotionPopup : public PopupPage {
public:
    static const char* getPageName() { return "RatingArenaEarlyPromotionPopup"; }
};

class RatingArenaBattleDefeatPopup : public PopupPage {
public:
    static const char* getPageName() { return "RatingArenaBattleDefeatPopup"; }
};

void registerAllianceTabsPopups();

namespace alliance_tabs_testing {
// "defence", "alliance_ratings", "alliance_members" for a build;
// "ratings_clear", "members_clear", "ratings_update", "ratings_shown".
std::vector<std::string>& calls();
} // namespace alliance_tabs_testing

} // namespace rating_arena::ui
