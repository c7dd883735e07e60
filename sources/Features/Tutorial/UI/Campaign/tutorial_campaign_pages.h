// The creators of the tutorial's mode map, campaign page and global map,
// which open in place of their bases while the tutorial's page-name suffix
// is set, and what the lessons' scripts find and do on them. Main thread; the
// game root calls it at start, and tests that open the variants; later calls
// only install the lessons' look-ups and actions again.
#pragma once

namespace tutorial_logic::ui {

void registerCampaignPages();

} // namespace tutorial_logic::ui
