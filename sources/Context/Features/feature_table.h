// The constructor of each feature kind, indexed by its type, which the
// feature groups register at start-up: a kind no group registered makes no
// feature. Main thread only; the caller owns every feature made.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

namespace gameAPI::features {

// A new, unloaded feature of `type`; null for a type no group registered and
// for a type outside 0..39.
Feature* create(Feature::Type type);

using Constructor = Feature* (*)();
// Later creations of `type` use `constructor`; null empties the slot. A type
// outside 0..39 is reported and ignored.
void registerConstructor(Feature::Type type, Constructor constructor);
// Whether a feature group registered the constructor of `type`: false for an
// empty slot and for a type outside 0..39.
bool hasOwner(Feature::Type type);

} // namespace gameAPI::features
