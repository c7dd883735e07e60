// Base64 text of byte data and back, as the shell's string and data helpers
// do it: the standard alphabet with "=" padding; decoding skips every byte
// outside the alphabet. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Base64Support {
std::string base64StringFromData(const std::vector<uint8_t>& data);
} // namespace Base64Support

namespace NSStringAdditions {
// Null when nothing decodes.
std::optional<std::vector<uint8_t>> base64DataFromString(const std::string& text);
} // namespace NSStringAdditions
