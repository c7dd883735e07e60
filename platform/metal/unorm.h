// Unorm8 to float conversion shared by sampling and blending (internal).
#pragma once

#include <cstdint>

namespace mtl::detail {

struct UnormTable {
    float values[256];
    constexpr UnormTable() : values() {
        for (int i = 0; i < 256; ++i)
            values[i] = float(i) / 255.0f;
    }
};
inline constexpr UnormTable kUnorm;

// Clamps to [0, 1] (NaN becomes 0) and rounds to the nearest unorm8 value.
inline uint32_t toUnorm8(float c) {
    c = c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f;
    return uint32_t(c * 255.0f + 0.5f);
}

} // namespace mtl::detail
