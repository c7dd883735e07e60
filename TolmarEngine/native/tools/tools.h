// Engine tools shared by the engine and the game: unique names for objects
// made without one. Any thread.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

namespace tools {

// "<prefix><n>", or "_noname_<n>" without a prefix; n comes from one
// process-wide counter that starts at 1.
String makeUniqueName(const char* prefix);

} // namespace tools
