// The creators of the fast reward, extra builder, no-ads, first construction,
// equipment production and modification popups, registered by name at static
// initialisation. Main thread only; nothing is returned.
#pragma once

namespace war_base::ui {

// Registers the popups' creators; later calls do nothing.
void registerMiscPopups();

} // namespace war_base::ui
