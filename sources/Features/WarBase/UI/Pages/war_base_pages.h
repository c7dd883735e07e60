// The war base pages group's registration with the page registry: the base
// and mode map pages by name, with the packs each needs. Main thread only;
// the game root calls it at start, and tests that open these pages call it
// too. The registry points at creators this module keeps for the program.
#pragma once

namespace war_base::ui {

// Registers the pages the first time; later calls do nothing.
void registerPages();

} // namespace war_base::ui
