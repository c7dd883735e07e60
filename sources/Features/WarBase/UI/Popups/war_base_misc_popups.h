// The creators of the fast reward, extra builder, no-ads, first construction,
// equipment production and modification popups, registered by name at static
// initialisation. Main thread only; nothing is returned.
#pragma once

namespace war_base::ui {

// Linking this file registers the creators; the game root calls this so that
// the program keeps the file.
void keepMiscPopups();

} // namespace war_base::ui
