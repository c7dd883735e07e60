#include "sources/CommonApi/percent.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace gameAPI {

uint32_t heldPercent(int64_t value, const char* what) {
    const int64_t held = std::clamp<int64_t>(value, 0, 100);
    if (held != value)
        LOG_WARNING("%s of %lld is held to %lld\n", what, static_cast<long long>(value),
                    static_cast<long long>(held));
    return static_cast<uint32_t>(held);
}

} // namespace gameAPI
