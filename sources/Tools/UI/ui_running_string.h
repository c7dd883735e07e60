// The running-text ticker over the pages. Main thread only; started by the UI
// library's set-up and stopped by its shut-down.
#pragma once

namespace ui_running_string {

void init();
void shutdown();

} // namespace ui_running_string
