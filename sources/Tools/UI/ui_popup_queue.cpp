#include "sources/Tools/UI/ui_popup_queue.h"

namespace ui_popup_queue {

void init() {}

void release() {}

} // namespace ui_popup_queue
