// Popups waiting until the page allows them: the page that opens next shows
// them, highest priority first. Main thread only; entries are copies. Set up
// by the UI library's set-up and torn down by its release.
#pragma once

#include "TolmarEngine/native/tools/uni_param.h"

#include <string>
#include <vector>

namespace ui_popup_queue {

void init();
void release();

// 0 to 4; a higher value is shown earlier.
enum class Priority : int {};

void add(const char* name, const UniParam<1024u>& param, Priority priority);
void add(const char* name, Priority priority);

void clear();

namespace testing {
struct Entry {
    std::string name;
    UniParam<1024u> param;
    Priority priority;
};
// The queued popups in arrival order.
const std::vector<Entry>& entries();
} // namespace testing

} // namespace ui_popup_queue
