// Number helpers of the battle logic: the remote configs it reads, float
// comparison within 0.001, and float-to-integer conversions that clamp first
// (a config value out of range must not make the conversion undefined). Any
// thread; plain values.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"

#include <cmath>
#include <cstdint>
#include <limits>

#define F_EQUAL(a, b) (std::fabs(float(a) - float(b)) < 0.001f)

namespace battle::api {

// Remote config `index`, invalid when it is not loaded.
inline plist::Elem remoteConfig(unsigned index) {
    return plist::Elem(config::getNum() > int(index) ? config::get(index) : nullptr);
}

// Truncation towards zero into the integer's range; NaN gives 0.
template <class Int> Int clampedTrunc(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double low = double(std::numeric_limits<Int>::min());
    constexpr double high = double(std::numeric_limits<Int>::max());
    if (value <= low)
        return std::numeric_limits<Int>::min();
    if (value >= high)
        return std::numeric_limits<Int>::max();
    return Int(value);
}

// Rounding half away from zero, clamped the same way.
template <class Int> Int clampedRound(double value) {
    return clampedTrunc<Int>(std::round(value));
}

} // namespace battle::api
