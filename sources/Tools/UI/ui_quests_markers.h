// The quest markers that point the player at a quest's goal on the pages.
// Main thread only; started by the UI library's set-up and released by its
// shut-down.
#pragma once

namespace ui_quests_markers {

void init();
void release();

} // namespace ui_quests_markers
