// The engine's shader functions, which the default library always holds
// (internal). Read once, when the function registry is first used; the
// caller owns the returned list.
#pragma once

#include "platform/metal/shader.h"

#include <vector>

namespace mtl::detail {

std::vector<Function> defaultFunctions();

} // namespace mtl::detail
