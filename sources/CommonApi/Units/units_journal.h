// What the main units inventory tells the units journal: the kind of every
// unit it adds. The units feature installs its journal while it lives;
// without it nothing is journalled. Main thread only.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <functional>

namespace units_logic::api {

// Told the name of every unit the main inventory adds; an empty hook
// uninstalls.
using UnitObtainedHook = std::function<void(gameAPI::Unit::Name name)>;
void setUnitObtainedHook(UnitObtainedHook onUnitObtained);
// Runs the installed hook; nothing without one.
void notifyUnitObtained(gameAPI::Unit::Name name);

} // namespace units_logic::api
