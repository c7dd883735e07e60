// Where a squad's figures stand: the soldier positions of an infantry unit
// and the crew positions of a gun, from the bundle's layout files. Main
// thread only; the answers are the caller's copies.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <vector>

namespace battle::view::layouts {

inline constexpr const char* kInfantryLayoutPath = "configs/battle/infantry_layout.plist";
inline constexpr const char* kCrewLayoutPath = "configs/battle/crew_layout.plist";

// The entry under the unit's config name, as {x, y} pairs; empty when the
// file, the entry or the name is missing.
std::vector<glm::vec2> getInfantryLayout(gameAPI::Unit::Name name);
std::vector<glm::vec2> getCrewLayout(gameAPI::Unit::Name gun);

} // namespace battle::view::layouts
