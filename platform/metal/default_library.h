// The engine's shader functions, which the default library always holds.
#pragma once

#include "platform/metal/shader.h"

#include <vector>

namespace mtl::detail {

std::vector<Function> defaultFunctions();

} // namespace mtl::detail
