// What pages show when the player meets a price he cannot pay: the least of
// it, which keeps every warning asked for. Main thread only.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <vector>

namespace resource_tool {

// The warning for `cost` ("IDS_NOT_ENOUGHT_RESOURCE_TITLE_%s" and
// "IDS_NOT_ENOUGHT_RESOURCE_TEXT_%s" by resource).
void showNotEnoughtWarning(const gameAPI::Resources& cost);

namespace testing {
// Every cost warned about since the last reset, oldest first.
const std::vector<gameAPI::Resources>& warnings();
void reset();
} // namespace testing

} // namespace resource_tool
