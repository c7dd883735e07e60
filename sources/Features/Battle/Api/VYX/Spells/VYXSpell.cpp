#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/SimpleAbility.h"
#include "sources/Features/Battle/Api/Abilities/vyx_barricade.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"

#include <cmath>

namespace battle::api {
namespace {

using gameAPI::Unit;

// Never reset: stamps of a later battle continue from the last one.
int sReadinessCounter = 0;

constexpr const char* kFactionKeys[] = {"ussr", "america", "united_kingdom", "germany"};

float distanceTo(EventPoint point, const BattleUnit& unit) {
    return std::hypot(point.x - unit.getX(), point.y - unit.getY());
}

} // namespace

int VYXSpell::getReadinessCounter() {
    return sReadinessCounter;
}

VYXSpell::VYXSpell(VYXBattlefield* battlefield, int type, BattleUnit* abilityCarrier)
    : mBattlefield(battlefield) {
    if (!TOLMAR_SOFT_ASSERT_MSG(type >= 0 && type <= kCount - 1, "value '%d'", type))
        return;
    mType = type;
    const gameAPI::AbilityType abilityType = kAbilityTypes[size_t(type)];
    mAbility.reset(AbilitiesFactory::create(abilityType, 1, abilityCarrier));
    if (mAbility) {
        mAbility->setMultiplier(1.0f);
        mBattlefield->notifyStartAbility(mAbility.get());
    }
    const plist::Elem stats = gameAPI::AbilityCommon::getConfigElem(abilityType).getElem("base_stats");
    mRequiredPoints = stats.getElem("ability_points_required").getFloat(1.0f);
    const plist::Elem kills = stats.getElem("ability_points_for_kills");
    for (size_t i = 0; i < mKillPoints.size(); ++i)
        mKillPoints[i] = kills.getElem(Unit::typeToString(Unit::Type(i))).getFloat(0);
    for (size_t i = 0; i < mKillFactors.size(); ++i)
        mKillFactors[i] = kills.getElem(kFactionKeys[i]).getFloat(0);
}

void VYXSpell::clear() {
    mPoints = 0;
    mReadyStamp = 0;
}

void VYXSpell::onKill(Unit::Name kind) {
    const Unit::Type type = Unit::getTypeByName(kind);
    const Unit::Faction faction = Unit::getFactionByName(kind);
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, Unit::Type::Num) ||
        !VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, Unit::Faction::Num))
        return;
    const size_t factionIndex = size_t(faction);
    const float factor = factionIndex < mKillFactors.size() ? mKillFactors[factionIndex] : 0.0f;
    mPoints += mKillPoints[size_t(type)] * factor;
    if (mReadyStamp == 0 && isReady())
        mReadyStamp = ++sReadinessCounter;
}

Ability::Targets VYXSpell::findTargets(EventPoint point) const {
    Ability::Targets targets;
    if (mType >= kCount || mType == kBarricade)
        return targets;
    const float radius = VYXSpells::getAbilitiesRadius();
    const Team team = isSupportType(unsigned(mType)) ? Team::Left : Team::Right;
    BattleUnit* nearest = nullptr;
    float nearestDistance = radius;
    for (BattleUnit* unit : mBattlefield->getUnits(team, -1, false)) {
        if (unit->getUnit().getName() == Unit::Name::Headquarters || !(unit->getHealth() > 0))
            continue;
        const float distance = distanceTo(point, *unit);
        if (!(distance < radius))
            continue;
        if (mType == kPropaganda) {
            if (distance < nearestDistance) {
                nearest = unit;
                nearestDistance = distance;
            }
        } else if (targets.canAdd()) {
            // A crowd in the circle is an ordinary battle: the first sixteen
            // in unit order take the spell.
            targets.add(unit);
        }
    }
    if (nearest)
        targets.add(nearest);
    return targets;
}

bool VYXSpell::cast(EventPoint point) {
    if (!TOLMAR_SOFT_ASSERT(isReady()) || !mAbility)
        return false;
    if (mType == kBarricade) {
        vyx_deployBarricade(*mAbility, point);
        return true;
    }
    const Ability::Targets targets = findTargets(point);
    auto* order = dynamic_cast<SimpleAbility*>(mAbility.get());
    if (targets.empty() || !order)
        return false;
    Ability::Positions affected;
    // Spells never pause the battle for their show.
    order->applyOrder(targets, AbilityCoefs{}, false, affected);
    return true;
}

} // namespace battle::api
