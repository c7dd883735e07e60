#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"

namespace battle::api {

int VYXUnitSpawn::chooseLane(Team, int road) const {
    return 3 * road + 1;
}

} // namespace battle::api
