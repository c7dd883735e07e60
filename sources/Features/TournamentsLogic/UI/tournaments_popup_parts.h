// The pieces the tournament popups build alike: the pass price on a button
// and the pass purchase that closes the popup that started it. Main thread
// only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

class PopupPage;
class UIElement;

namespace tournaments_logic::ui::lib {

// The store's price of `item` as written (empty for an empty item or a
// product the store does not know), at font size index 9.
void setPriceLabel(UIElement* button, const String& item);

// Starts the pass purchase of `type` unless the logic refuses it (then
// nothing happens). When it ends, whatever its result, `popup` closes if it
// is still alive, after the queued level-up when `showQueuedFirst`.
void buyPassAndClose(PopupPage& popup, TournamentType type, bool showQueuedFirst);

} // namespace tournaments_logic::ui::lib
