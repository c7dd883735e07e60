// The close of a lesson's popup stack that a popup asks for from its own
// close: done on the next pass of the root frame queue, so the asking popup
// is never destroyed inside its own close, and of the popup that was
// expected, found by identity. Main thread only.
#pragma once

class PopupPage;

namespace tutorial_logic::ui::lesson_popups {

// On the next pass: `expected` with every popup above it, when it is still open.
void closeFromNextFrame(PopupPage* expected);

} // namespace tutorial_logic::ui::lesson_popups
