// The campaign page's and global map's part of the hint lessons and of the
// new-difficulty lesson: the units inventory button the first hint points
// at, and the actions their rows name. Main thread only; the page manager
// owns the pages.
#pragma once

namespace tutorial_logic::ui::campaign_hints {

// Installs the look-up "campaign.unitsInventory" and the actions
// "campaign.unitsInventorySkip", "campaign.releaseRemembered" and
// "layer.remove"; again replaces them.
void install();

} // namespace tutorial_logic::ui::campaign_hints
