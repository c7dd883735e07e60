// The end of the units summon helper's life as the UI library's shut-down
// sees it: the helper is built above the toolkit and installs its destroyer
// at start-up. Main thread only; the helper owns itself.
#pragma once

namespace units_logic::ui::summon_helper_lifetime {

using Destroyer = void (*)();

// Null uninstalls it.
void setDestroyer(Destroyer destroyer);
// Destroys the helper through the installed destroyer; nothing without one.
void destroy();

} // namespace units_logic::ui::summon_helper_lifetime
