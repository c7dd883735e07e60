// The KRU one-tap army choice: team 0's unit slots get the strongest unit of
// each kind (at most seven, ordered by unit type), its free commander slots
// the strongest commanders of distinct kinds. Main thread only; it changes
// the battlefield's slots and owns nothing.
#pragma once

namespace gameAPI {
class Squad;
}

namespace battle::api {
class Battlefield;
}

namespace battle::ui {

inline constexpr unsigned kAutoSelectMaxUnits = 7;

void autoSelectFormation(battle::api::Battlefield& battlefield, const gameAPI::Squad& squad);

} // namespace battle::ui
