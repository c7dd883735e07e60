// The constructor of each feature kind, indexed by its type: a stand-in for
// every slot, which a feature group takes over by registering its own
// constructor at start-up. Main thread only; the caller owns every feature
// made.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

namespace gameAPI::features {

// A new, unloaded feature of `type`; null for a type outside 0..39.
Feature* create(Feature::Type type);

using Constructor = Feature* (*)();
// Later creations of `type` use `constructor`; null gives the slot its
// stand-in back. A type outside 0..39 is reported and ignored.
void registerConstructor(Feature::Type type, Constructor constructor);
// Whether a feature group registered the constructor of `type`: false while
// the slot makes its stand-in, and for a type outside 0..39.
bool hasOwner(Feature::Type type);

} // namespace gameAPI::features
