#include "sources/Features/Battle/Api/VYX/Units/VYXTargetFinder.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Modifiers/Modifier.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace battle::api {
namespace {

constexpr int kExperimentsConfig = 27;

Team opposite(Team team) {
    return team == Team::Left ? Team::Right : team == Team::Right ? Team::Left : Team::Both;
}

bool isLive(const BattleUnit* unit) {
    return unit && !unit->isDead();
}

float detectionRadius(const char* key, float fallback, bool optional) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    std::optional<config::OptionalKeys> unlisted;
    if (optional)
        unlisted.emplace();
    const plist::Elem entry = experiments.getElemByPath("vyx.subtype_priority.detection_radius").getElem(key);
    return entry.isValid() ? entry.getFloat(fallback) : fallback;
}

} // namespace

void VYXTargetFinder::init(VYXBattleUnit* unit, ParamsLogic* paramsLogic, Type priorityTarget) {
    mVYXUnit = unit;
    mVYXParamsLogic = paramsLogic;
    mPriorityTarget = priorityTarget;
    mDetectionRadius = kDefaultDetectionRadius;
    if (!unit)
        return;
    const gameAPI::Unit::Name kind = unit->getUnit().getName();
    const Type type = unit->getType();
    const float byType = type < Type::Num
                             ? detectionRadius(gameAPI::Unit::typeToString(type), mDetectionRadius, false)
                             : mDetectionRadius;
    // Most kinds have no radius of their own.
    mDetectionRadius = detectionRadius(gameAPI::Unit::nameToString(kind), byType, true);
}

void VYXTargetFinder::reset() {
    mAttackers.clear();
}

bool VYXTargetFinder::_ready() const {
    if (!BATTLE_FAIL_TO(mVYXUnit))
        return false;
    return TOLMAR_SOFT_ASSERT_MSG(mVYXParamsLogic, "%s", getDescription().c_str());
}

float VYXTargetFinder::_distanceTo(const BattleUnit* unit) const {
    return std::hypot(unit->getX() - mVYXUnit->getX(), unit->getY() - mVYXUnit->getY());
}

bool VYXTargetFinder::_carriesOwnDebuff(const BattleUnit* unit) const {
    const auto& own = mVYXUnit->getAbilities();
    const auto& modifiers = unit->getParamsLogic().getModifiers();
    return std::any_of(modifiers.begin(), modifiers.end(), [&](const Modifier* modifier) {
        return modifier->getAbility() &&
               std::find(own.begin(), own.end(), modifier->getAbility()) != own.end();
    });
}

std::vector<BattleUnit*> VYXTargetFinder::getVYXCandidates() const {
    Battlefield* field = mVYXUnit->getBattlefield();
    if (!field)
        return {};
    const Team enemy = opposite(mVYXUnit->getCurrentTeam());
    std::vector<BattleUnit*> units = field->getTargetIndex().units(*field, enemy, mVYXUnit->getLine());
    if (enemy != Team::Right)
        return units;
    // The context's copy: a simulated battle reads no main-thread state.
    const BattleContext* context = field->getContext();
    float limit = float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
    for (const BattleUnit* unit : units) {
        if (isLive(unit) && unit->isHQGun())
            limit = std::min(limit, unit->getX());
    }
    const float reach = limit + float(mVYXParamsLogic->getParams().mDistMin);
    std::erase_if(units, [&](const BattleUnit* unit) {
        return isLive(unit) && !unit->isHQGun() && unit->getX() > reach &&
               _distanceTo(unit) <= mDetectionRadius;
    });
    return units;
}

BattleUnit* VYXTargetFinder::findRandomTarget(BattleUnit*) {
    if (!BATTLE_FAIL_TO(mVYXUnit) || mVYXUnit->getUnit().getName() == gameAPI::Unit::Name::Barricade ||
        !TOLMAR_SOFT_ASSERT_MSG(mVYXParamsLogic, "%s", getDescription().c_str()))
        return nullptr;
    Battlefield* field = mVYXUnit->getBattlefield();
    if (!field)
        return nullptr;
    const float reach = float(mVYXParamsLogic->getParams().mDistMax);
    std::vector<BattleUnit*> near;
    for (BattleUnit* unit :
         field->getTargetIndex().units(*field, opposite(mVYXUnit->getCurrentTeam()), mVYXUnit->getLine())) {
        if (isLive(unit) && _distanceTo(unit) < reach)
            near.push_back(unit);
    }
    if (near.empty())
        return nullptr;
    return near[size_t(field->getRandom().randomInt(0, int(near.size()) - 1))];
}

bool VYXTargetFinder::_isBetter(const Scored& candidate, const Scored& best, bool buildingsLast) const {
    if (!best.unit)
        return true;
    const BattleUnit* newTarget = candidate.unit;
    const BattleUnit* bestTarget = best.unit;
    TOLMAR_SOFT_ASSERT(newTarget != bestTarget);
    const Type bt = bestTarget->getType();
    const Type nt = newTarget->getType();
    if (mPriorityTarget != Type::Num && bt != mPriorityTarget && nt == mPriorityTarget)
        return true;
    if (buildingsLast) {
        if (bestTarget->isHQ() && !newTarget->isHQ())
            return true;
        if (bestTarget->isHQGun() && !newTarget->isHQ() && !newTarget->isHQGun())
            return true;
    }
    return (mPriorityTarget == Type::Num || bt == nt) && candidate.distance < best.distance;
}

BattleUnit* VYXTargetFinder::findTarget(BattleUnit*) {
    if (!_ready())
        return nullptr;
    if (mVYXParamsLogic->isIgnoringAny() && isLive(mVYXUnit->getTarget()))
        return nullptr;
    const Params& params = mVYXParamsLogic->getParams();
    const float firstDistance = float(params.mDistMin);
    const float secondDistance = float(params.mDistMax);
    // Each live candidate's distance, taken once for all the passes.
    std::vector<Scored> candidates;
    for (BattleUnit* unit : getVYXCandidates()) {
        if (isLive(unit))
            candidates.push_back({unit, _distanceTo(unit)});
    }
    // The nearest of a pool that passes `accept`.
    const auto nearest = [](const std::vector<Scored>& pool, const auto& accept) {
        Scored best;
        for (const Scored& scored : pool) {
            if (accept(scored) && (!best.unit || scored.distance < best.distance))
                best = scored;
        }
        return best.unit;
    };
    if (!mAttackers.empty()) {
        BattleUnit* bestTarget = nearest(candidates, [&](const Scored& scored) {
            return scored.unit->getType() == mPriorityTarget && scored.distance < firstDistance;
        });
        if (!bestTarget) {
            std::vector<Scored> attackers;
            for (BattleUnit* unit : mAttackers) {
                if (isLive(unit))
                    attackers.push_back({unit, _distanceTo(unit)});
            }
            bestTarget = nearest(attackers, [](const Scored&) { return true; });
        }
        if (bestTarget)
            return bestTarget;
        TOLMAR_SOFT_ASSERT_MSG(bestTarget != nullptr, "%s", getDescription().c_str());
    }
    if (mVYXUnit->isDebuffUnit()) {
        Scored best;
        for (const Scored& scored : candidates) {
            const BattleUnit* unit = scored.unit;
            if (!unit->isHQ() && !unit->isHQGun() && scored.distance < secondDistance &&
                !_carriesOwnDebuff(unit) && _isBetter(scored, best, false))
                best = scored;
        }
        if (best.unit)
            return best.unit;
    }
    for (bool withinRadius : {true, false}) {
        Scored best;
        for (const Scored& scored : candidates) {
            if ((!withinRadius || scored.distance <= mDetectionRadius) && _isBetter(scored, best, true))
                best = scored;
        }
        if (best.unit)
            return best.unit;
    }
    return nullptr;
}

void VYXTargetFinder::addAttacker(BattleUnit* attacker) {
    if (!attacker || isAttacker(attacker))
        return;
    const Type type = attacker->getType();
    if (type == Type::Infantry || type == Type::Tank)
        mAttackers.push_back(attacker);
}

void VYXTargetFinder::removeAttacker(BattleUnit* attacker) {
    std::erase(mAttackers, attacker);
}

bool VYXTargetFinder::hasOtherInfantryAttacker(const BattleUnit*) const {
    return false;
}

void VYXTargetFinder::update(float) {
    if (!mVYXUnit)
        return;
    std::erase_if(mAttackers, [this](const BattleUnit* attacker) {
        return !isLive(attacker) || attacker->getCurrentTeam() == mVYXUnit->getCurrentTeam();
    });
}

int VYXTargetFinder::countInfantryAttackers() const {
    return 0;
}

bool VYXTargetFinder::needsNewTarget(const BattleUnit* target) const {
    if (!isLive(target) || !mVYXUnit || target->getCurrentTeam() == mVYXUnit->getCurrentTeam())
        return true;
    if (mVYXParamsLogic && mVYXParamsLogic->isIgnoringAny())
        return false;
    if (mVYXUnit->isDebuffUnit() && _carriesOwnDebuff(target))
        return true;
    if (mAttackers.empty())
        return false;
    return !isAttacker(target);
}

std::string VYXTargetFinder::getDescription() const {
    return mVYXUnit ? mVYXUnit->getDescription() : std::string();
}

bool VYXTargetFinder::isAttacker(const BattleUnit* unit) const {
    return std::find(mAttackers.begin(), mAttackers.end(), unit) != mAttackers.end();
}

} // namespace battle::api
