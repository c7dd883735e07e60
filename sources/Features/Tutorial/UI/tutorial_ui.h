// The tutorial's hooks into page switches and touches: the least of them the
// page bases call. The page hook records the names it sees; the overlay takes
// no touch and records the touches it is offered. Main thread only.
#pragma once

#include <string>
#include <vector>

struct InputEvent;

namespace tutorial_logic::ui {

namespace steps {
// Before a page or popup of that name opens.
void onBeforePageShown(const char* pageName);
} // namespace steps

namespace lib {
// The overlay's turn at a touch, before the page's elements; true: taken.
bool onTouch(InputEvent& touch);
} // namespace lib

namespace testing {
const std::vector<std::string>& shownPages();
int overlayTouches();
void reset();
} // namespace testing

} // namespace tutorial_logic::ui
