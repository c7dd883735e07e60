// Push payloads given on the command line or in scenario scripts: one JSON
// object of names to strings, numbers or booleans (kept as their text), as
// the notification payloads the application reads are flat. Pure; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace host {

// On failure `error` says where and why.
std::optional<std::map<std::string, std::string>> parsePayload(const std::string& json, std::string& error);

} // namespace host
