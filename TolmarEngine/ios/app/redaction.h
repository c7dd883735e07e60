// Identifiers in log lines: only their first characters and length, so a log
// never carries what authenticates the player. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace shell_text {
// "0A1B2C3D-..." -> "0A1B... (36 chars)".
std::string redacted(std::string_view id);
} // namespace shell_text
