// The screen audit's switch and its one way of reporting. The layout checks of
// the UI and the battle field's checks report through it, so a run with the
// audit on names every finding on a line that starts "ui audit: ". Main thread.
#pragma once

#include <string>

namespace ui_audit {

bool isEnabled();
void setEnabled(bool enabled);

// Logs "ui audit: <where>: <what>" as a warning. `where` names the page or
// popup; `what` the finding, its element paths and their rectangles.
void report(const std::string& where, const std::string& what);

} // namespace ui_audit
