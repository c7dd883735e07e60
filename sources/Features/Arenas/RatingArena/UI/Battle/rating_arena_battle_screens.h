// The rating arena's battle page and victory debriefing, registered by the
// game root.
#pragma once

namespace rating_arena::ui {

// Later calls do nothing.
void registerBattleScreens();

} // namespace rating_arena::ui
