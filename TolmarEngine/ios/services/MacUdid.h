// A device identifier from the hardware address of interface "en0", plain
// (MD5 of "ios" and the address) or hashed (SHA-1 of the address alone);
// empty when the interfaces cannot be listed.
// Pure functions over the device facts; any thread. Results are the caller's.
#pragma once

#include <string>

namespace MacUdid {
std::string getMacUDID();
std::string getMacUDID(bool hashed);
// SHA-1 of the text's bytes as 40 upper-case hexadecimal digits.
std::string sha1(const std::string& text);
} // namespace MacUdid
