#include "sources/CommonApi/saturating.h"

#include <algorithm>
#include <limits>

namespace gameAPI::saturating {
namespace {

constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();

uint32_t clamp(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, kMax));
}

} // namespace

uint32_t toUnsigned(float value) {
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return kMax;
    return static_cast<uint32_t>(value);
}

uint32_t add(uint32_t a, uint32_t b) {
    return clamp(uint64_t{a} + b);
}

uint32_t mul(uint32_t a, uint32_t b) {
    return clamp(uint64_t{a} * b);
}

} // namespace gameAPI::saturating
