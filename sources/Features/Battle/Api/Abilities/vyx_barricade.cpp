#include "sources/Features/Battle/Api/Abilities/vyx_barricade.h"

#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>

namespace battle::api {

void vyx_deployBarricade(Ability& ability, EventPoint position) {
    const auto tell = [&] {
        if (Ability::Listener* listener = ability.getListener())
            listener->onVyxBarricade(position);
    };
    tell();
    Battlefield* field = ability.getBattlefield();
    gameAPI::Unit model;
    if (!field || field->isFinished() ||
        !model.init(gameAPI::Unit::Name::Barricade, gameAPI::Unit::Tier(0), 1, true))
        return;
    const float hpCoef = ability.getParam("barricade_hp");
    TOLMAR_SOFT_ASSERT(hpCoef > .0f);
    const int health = std::max(clampedTrunc<int>(double(hpCoef) * field->vyx_getBarricadeBaseHealth()), 1);
    BattleUnit* owner = ability.getOwner();
    const ActionParams params{owner, owner ? owner->getCurrentTeam() : Team::Left, &ability};
    field->createUnit(Team::Left, model, position, params, health, 1.0f);
    tell();
}

} // namespace battle::api
