// The game's sprite effect functions, which the default library holds beside
// the engine's (internal). Read once, when the function registry is first
// used; the caller owns the returned list.
#pragma once

#include "platform/metal/shader.h"

#include <vector>

namespace mtl::detail {

std::vector<Function> gameFunctions();

} // namespace mtl::detail
