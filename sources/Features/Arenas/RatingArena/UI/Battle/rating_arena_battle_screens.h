// The rating arena's battle page, its victory and defeat debriefings and
// the early promotion popup, registered by the game root.
#pragma once

namespace rating_arena::ui {

// Later calls do nothing.
void registerBattleScreens();

} // namespace rating_arena::ui
