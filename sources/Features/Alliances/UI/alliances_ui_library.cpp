#include "sources/Features/Alliances/UI/alliances_ui_library.h"

#include "sources/Features/Alliances/UI/SettingsAlliancePopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"

namespace alliances::ui::lib {
namespace {
constexpr uint32_t kRatingLeagueShift = 25;
} // namespace

UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale) {
    return rating_arena::ui::lib::createLeagueIcon(league + kRatingLeagueShift, pos, scale);
}

std::function<UIElement*()> leagueIconHintFactory(uint32_t league) {
    return rating_arena::ui::lib::leagueIconHintFactory(league + kRatingLeagueShift);
}

void keepPopups() {
    SettingsAlliancePopup::registerPopup();
}

} // namespace alliances::ui::lib
