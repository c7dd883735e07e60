// The VYX mode's barricade spell: a barricade for the left team where the
// player put it, its health from the spell and the mode's base. The battle
// thread; the battlefield owns the barricade it makes.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"

namespace battle::api {

class Ability;

// Tells the listener of the place before and after building; nothing is
// built in a finished battle.
void vyx_deployBarricade(Ability& ability, EventPoint position);

} // namespace battle::api
