#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainLeaguesTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"

namespace rating_arena::ui {
namespace {

using WarLogic = api::AlliancesWarRatingLogic;

// The alliance's war league; 0 without an alliance.
uint32_t allianceLeague() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    const auto own = alliances ? alliances->getOwnAlliance() : nullptr;
    return own && own->getInstanceType() > 0 ? static_cast<uint32_t>(own->getInstanceType()) : 0u;
}

} // namespace

LeaguesList& RatingArenaMainAllianceLeaguesTab::list() {
    static LeaguesList leagues(LeaguesSource{
        [] { return static_cast<uint32_t>(WarLogic::getInstancesCount()); },
        [] { return allianceLeague(); },
        [](uint32_t league) {
            return static_cast<uint32_t>(WarLogic::getBattlePowerMin(static_cast<int>(league)));
        },
        [](uint32_t league) {
            return static_cast<uint32_t>(WarLogic::getSeasonRewardsCount(static_cast<int>(league)));
        },
        [](uint32_t league, uint32_t place) {
            return WarLogic::getSeasonReward(static_cast<int>(league), place);
        },
        [](uint32_t league, const glm::vec2& pos, float scale) {
            return alliances::ui::lib::createLeagueIcon(league, pos, scale);
        },
        [](uint32_t league) { return alliances::ui::lib::leagueIconHintFactory(league); },
    });
    return leagues;
}

void RatingArenaMainPopup::_allianceLeaguesContent(bool) {
    if (UIElement* content = _freshContent(TabType::AllianceLeagues))
        RatingArenaMainAllianceLeaguesTab::list().build(content);
}

} // namespace rating_arena::ui
