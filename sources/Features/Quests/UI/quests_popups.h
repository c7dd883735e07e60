// The registration of the quest list popups. Main thread only.
#pragma once

namespace quests::ui {

// Registers the popups' creators; later calls do nothing.
void registerQuestsPopups();

} // namespace quests::ui
