#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceMembersTab.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"

namespace rating_arena::ui {

void RatingArenaMainAllianceMembersTab::clear() {}

void RatingArenaMainPopup::_allianceMembersContent(bool) {
    if (!TOLMAR_SOFT_ASSERT(TabType::AllianceMembers == mTabType))
        return;
    _clearContent();
}

} // namespace rating_arena::ui
