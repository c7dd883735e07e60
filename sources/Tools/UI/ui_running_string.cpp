#include "sources/Tools/UI/ui_running_string.h"

namespace ui_running_string {

void init() {}

void shutdown() {}

} // namespace ui_running_string
