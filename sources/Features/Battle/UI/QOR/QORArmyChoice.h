// The trench assault's automatic army choice for team 0: the strongest unit
// of each kind (at most seven kinds, infantry first, then tanks, then
// artillery) into the unit slots, and the strongest commanders of distinct
// names into the commander slots. A unit placed leaves every other slot
// holding the same unit or a unit of its name, so no unit counts twice.
// Main thread only; works on the battlefield's slots, owns nothing.
#pragma once

namespace gameAPI {
class Squad;
}

namespace battle::api {
class Battlefield;
}

namespace battle::ui {

void qorAutoSelect(api::Battlefield& battlefield, const gameAPI::Squad& squad, bool commandersOnly);
bool qorHasFreeCommanderChoice(const api::Battlefield& battlefield, const gameAPI::Squad& squad);

} // namespace battle::ui
