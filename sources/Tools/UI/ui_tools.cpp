#include "sources/Tools/UI/ui_tools.h"

namespace ui_tools {

String numberToString(int value, bool) {
    return String("%d", value);
}

} // namespace ui_tools
