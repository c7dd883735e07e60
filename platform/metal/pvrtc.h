// PVRTC1 (2 and 4 bits per pixel, with alpha) decoding into RGBA8, used by
// textures of those formats. Any thread; the caller owns both buffers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mtl::pvrtc {

// Bytes of data for a texture of power-of-two sides. The block grid is at
// least 2 × 2 blocks, so tiny textures carry padding blocks.
size_t dataSize(uint32_t width, uint32_t height, bool twoBpp);

// Decodes `dataSize` bytes into width × height tight RGBA8 texels.
void decode(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp, uint8_t* rgba);

} // namespace mtl::pvrtc
