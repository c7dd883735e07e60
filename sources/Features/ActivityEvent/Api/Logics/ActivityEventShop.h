// The activity events' shop: the tracks of a checkpoint's rewards. Any
// thread; plain values.
#pragma once

#include <cstdint>

namespace activity_event::api {

class ActivityEventShop {
public:
    // The free track and the three general passes; None where a level is
    // returned and nothing fits.
    enum class GeneralPassLevel : uint32_t {
        Free = 0,
        General1 = 1,
        General2 = 2,
        General3 = 3,
        None = 4,
    };
};

} // namespace activity_event::api
