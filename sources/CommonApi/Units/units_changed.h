// The units-changed flag: operations that may change unit values (summons,
// level-ups, resets, rises, upgrades, rewards) only mark it, and the page that
// shows their results applies it once when it opens. Main thread only.
#pragma once

#include <functional>

namespace units_logic::api {

void markUnitsChanged();
bool areUnitsChanged();

// With the flag set: runs the recollection passes in the order they were
// added, drops the units' and the commanders' inventory caches and sends event
// 176. Clears the flag in every case.
void applyUnitsChanges();

// A recollection the features owning an auto-rise list add while they live;
// the handle removes it. Handles are never reused.
using UnitsChangedPass = std::function<void()>;
int addUnitsChangedPass(UnitsChangedPass pass);
void removeUnitsChangedPass(int handle);

} // namespace units_logic::api
