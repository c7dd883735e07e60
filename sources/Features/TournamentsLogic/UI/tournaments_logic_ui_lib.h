// What the tournaments give the main menu: their news ticker messages. Main
// thread only; the ticker owns what is queued.
#pragma once

namespace tournaments_logic::ui::lib {

// Queues the ticker messages of the beginners' or the champions' tournament
// that runs, when the newbie tournament's events button is open. Least
// neighbour: neither tournament runs here, so nothing is queued.
void queueRunningStringMessages();

} // namespace tournaments_logic::ui::lib
