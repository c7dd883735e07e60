// The constructor of each feature kind, indexed by its type: the one place
// that names the class created for a registry slot. Main thread only; the
// caller owns every feature made.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

namespace gameAPI::features {

// A new, unloaded feature of `type`; null for a type outside 0..39.
Feature* create(Feature::Type type);

} // namespace gameAPI::features
