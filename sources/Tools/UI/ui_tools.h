// Number and text helpers of the game's UI. Any thread (pure functions); the
// caller owns the strings returned.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

namespace ui_tools {

// The number in plain decimals; `shorten` asks for the short form of big
// amounts, which this form does not make.
String numberToString(int value, bool shorten);

} // namespace ui_tools
