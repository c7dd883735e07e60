// An aura: a unit's lasting bonus or malus on an attribute of the units of a
// team. Any thread; a plain value.
#pragma once

#include <cstdint>

namespace battle::api {

struct Aura {
    int32_t attribute = 0;
    // A positive aura acts on its unit's own team, a negative one on the other.
    bool positive = false;
    int32_t level = 0;
    float value = 0;
};

} // namespace battle::api
