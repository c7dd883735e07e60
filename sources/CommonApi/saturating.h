// Conversions and arithmetic of unsigned game amounts that stop at the type's
// ends instead of wrapping or being undefined. Any thread; plain values.
#pragma once

#include <cstdint>

namespace gameAPI::saturating {

// NaN and values below 0 give 0, values past the range the largest value.
uint32_t toUnsigned(float value);
uint32_t add(uint32_t a, uint32_t b);
uint32_t mul(uint32_t a, uint32_t b);

} // namespace gameAPI::saturating
