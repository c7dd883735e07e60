#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceTabs.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"

namespace rating_arena::ui {

std::vector<std::string>& alliance_tabs_testing::calls() {
    static std::vector<std::string> recorded;
    return recorded;
}

namespace {
void record(const char* call) {
    alliance_tabs_testing::calls().emplace_back(call);
}
} // namespace

void RatingArenaMainAllianceRatingsTab::clear(RatingArenaMainPopup&) {
    record("ratings_clear");
}

void RatingArenaMainAllianceRatingsTab::update(RatingArenaMainPopup&) {
    record("ratings_update");
}

void RatingArenaMainAllianceRatingsTab::onShown(RatingArenaMainPopup&) {
    record("ratings_shown");
}

void RatingArenaMainAllianceMembersTab::clear() {
    record("members_clear");
}

void RatingArenaMainPopup::_allianceRatingsContent(bool) {
    if (!TOLMAR_SOFT_ASSERT(TabType::AllianceRatings == mTabType))
        return;
    _clearContent();
    record("alliance_ratings");
}

void RatingArenaMainPopup::_allianceMembersContent(bool) {
    if (!TOLMAR_SOFT_ASSERT(TabType::AllianceMembers == mTabType))
        return;
    _clearContent();
    record("alliance_members");
}

} // namespace rating_arena::ui
