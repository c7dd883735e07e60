// The display names of device models by hardware machine identifier. Pure; any thread.
#pragma once

#include <string>

namespace device_model {
// The display name, or the identifier itself when the table does not know it.
std::string displayName(const std::string& machine);
} // namespace device_model
