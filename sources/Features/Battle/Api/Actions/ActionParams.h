// Who caused an action: the caster, its team when the action was made and the
// ability behind it (null for a plain shot). Battle thread; a plain value that
// owns nothing.
#pragma once

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

class Ability;
class BattleUnit;

struct ActionParams {
    BattleUnit* caster = nullptr;
    Team team = Team::Both;
    Ability* ability = nullptr;
};

} // namespace battle::api
