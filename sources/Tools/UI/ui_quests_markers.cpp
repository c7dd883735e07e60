#include "sources/Tools/UI/ui_quests_markers.h"

namespace ui_quests_markers {

void init() {}

void release() {}

} // namespace ui_quests_markers
