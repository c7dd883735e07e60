// RGBA8 images and their PNG files (libpng): how hosts save presented frames
// and golden tests load and compare them. Any thread; results belong to the
// caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png_io {

// Rows are tight (width × 4 bytes), top row first, bytes R, G, B, A.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(uint32_t w, uint32_t h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    uint8_t* pixel(uint32_t x, uint32_t y) { return rgba.data() + (size_t(y) * width + x) * 4; }
    const uint8_t* pixel(uint32_t x, uint32_t y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

// Any colour type and bit depth is expanded to 8-bit RGBA. On failure `out`
// is left empty and `error` (when given) says why.
bool read(const std::string& path, Image& out, std::string* error = nullptr);
bool decode(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
// Writes 8-bit RGBA, replacing the file.
bool write(const std::string& path, const Image& image, std::string* error = nullptr);

} // namespace png_io
