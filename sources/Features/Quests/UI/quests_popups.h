// The registration of the quest list popups. Main thread only.
#pragma once

namespace quests::ui {

// Registers the restarting and campaign quests popup and the story quests
// popup: only a program that calls this links their page creators, so the
// callers' tests keep their own recorders under these names.
void keepQuestsPopups();

} // namespace quests::ui
