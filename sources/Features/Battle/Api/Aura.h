// An aura: a unit's lasting bonus or malus on an attribute of the units of a
// team, with its level and configured value, and the modifier kind it gives.
// Any thread; a plain value.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Modifiers/Modifier.h"

#include <cstdint>

namespace battle::api {

struct Aura {
    // A gameAPI::Unit::Attribute.
    int32_t attribute = int32_t(gameAPI::Unit::Attribute::Num);
    // A positive aura acts on its unit's own team, a negative one on the other.
    bool positive = false;
    int32_t level = 0;
    float mValue = 0;

    // The value at `level` from the aura config; false (after a report) for
    // no attribute or a value of 0.
    bool init(const gameAPI::Unit::AuraType& auraType, int32_t auraLevel);
    // The size of the aura's "levels".
    static unsigned levelCount(const gameAPI::Unit::AuraType& auraType);
    // The configured value at `auraLevel`; 0 past the list.
    static float levelValue(const gameAPI::Unit::AuraType& auraType, unsigned auraLevel);
    // Num, after a report, for an attribute no aura changes.
    ModifierType getModifierType() const;
    float getSignedValue() const { return positive ? mValue : -mValue; }
};

} // namespace battle::api
