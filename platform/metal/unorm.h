// Unorm8 conversions shared by clears, sampling, blending and shaders
// (internal). Pure functions; any thread.
#pragma once

#include <cstdint>

namespace mtl::detail {

// Clamps to [0, 1], NaN becoming 0. Written as two selects the compiler
// turns into max and min instructions, whose NaN rule matches.
inline float clampUnit(float c) {
    c = c > 0.0f ? c : 0.0f;
    return c < 1.0f ? c : 1.0f;
}

// Rounds a clamped value to the nearest unorm8 value.
inline uint32_t toUnorm8(float c) {
    return uint32_t(int32_t(clampUnit(c) * 255.0f + 0.5f));
}

// A multiplication rather than a table or a division, so that loops over
// it vectorize and stay cheap.
inline float fromUnorm8(uint32_t byte) {
    return float(int32_t(byte)) * (1 / 255.0f);
}

// The bilinear filter's values for its sums of texels times weights
// (integers up to 255 × 65536), as sampling takes them in four lanes and,
// where the processor has AVX2 and FMA, in eight (`n` a multiple of 8).
void linearValues(const float* sums, uint32_t n, float* out);
#if defined(__x86_64__)
void linearValuesWide(const float* sums, uint32_t n, float* out);
#endif

} // namespace mtl::detail
