// The battle popups every battle page opens by name register themselves when
// their files are linked; this call, made once by the game root, keeps them.
// Main thread only.
#pragma once

namespace battle::ui {

void keepBattlePopups();

} // namespace battle::ui
