// Writes RGBA frames as PNG files (libpng). Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// False (logged) when the file cannot be written.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, size_t stride);

} // namespace host
