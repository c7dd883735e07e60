// The battle popups every battle page opens by name, registered by this call,
// which the game root makes. Main thread only.
#pragma once

namespace battle::ui {

void registerBattlePopups();

} // namespace battle::ui
