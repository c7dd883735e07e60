// Whether a battle page was made since the game-mode chooser last showed: the
// chooser's popup marks it and clears it, and the modes that queue the chooser
// on their way back read it, so that no second chooser follows a battle.
// Main thread only.
#pragma once

namespace war_base::ui::game_mode_chooser {

bool isBattleStarted();
void setBattleStarted(bool started);

} // namespace war_base::ui::game_mode_chooser
