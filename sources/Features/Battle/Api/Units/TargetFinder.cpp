#include "sources/Features/Battle/Api/Units/TargetFinder.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace battle::api {
namespace {

constexpr int kKRU = 0;
constexpr int kZUL = 2;

Team opposite(Team team) {
    return team == Team::Left ? Team::Right : team == Team::Right ? Team::Left : Team::Both;
}

bool isLive(const BattleUnit* unit) {
    return unit && !unit->isDead();
}

bool isLiveInfantry(const BattleUnit* unit) {
    return isLive(unit) && unit->getType() == gameAPI::Unit::Type::Infantry;
}

} // namespace

void TargetFinder::init(BattleUnit* unit, ParamsLogic* paramsLogic, Type preferredType,
                        Type secondPreferredType, bool avoidEngaged) {
    mUnit = unit;
    mParamsLogic = paramsLogic;
    mPreferredType = preferredType;
    mSecondPreferredType = secondPreferredType;
    mAvoidEngaged = avoidEngaged;
}

void TargetFinder::reset() {
    mAttackers.clear();
    mAllAttackers.clear();
}

bool TargetFinder::_ready() const {
    if (!BATTLE_FAIL_TO(mUnit))
        return false;
    return TOLMAR_SOFT_ASSERT_MSG(mParamsLogic, "%s", getDescription().c_str());
}

float TargetFinder::_distanceTo(const BattleUnit* unit) const {
    return std::hypot(unit->getX() - mUnit->getX(), unit->getY() - mUnit->getY());
}

std::vector<BattleUnit*> TargetFinder::getCandidates(float reachMargin, int line) const {
    Battlefield* field = mUnit->getBattlefield();
    if (!field)
        return {};
    const Team enemy = opposite(mUnit->getCurrentTeam());
    std::vector<BattleUnit*> units = field->getTargetIndex().units(*field, enemy, line);
    if (enemy != Team::Right)
        return units;
    float limit = _roadLimit(*field);
    for (const BattleUnit* unit : units) {
        if (isLive(unit) && unit->isHQGun())
            limit = std::min(limit, unit->getX());
    }
    std::erase_if(units, [&](const BattleUnit* unit) {
        return isLive(unit) && !unit->isHQGun() && unit->getX() > limit + reachMargin;
    });
    return units;
}

bool TargetFinder::needsNewTarget(const BattleUnit* target) const {
    if (!isLive(target) || target->getCurrentTeam() == mUnit->getCurrentTeam())
        return true;
    if ((mParamsLogic && mParamsLogic->isIgnoringAny()) || mAttackers.empty())
        return false;
    return !isAttacker(target);
}

bool TargetFinder::isAttacker(const BattleUnit* unit) const {
    return std::find(mAttackers.begin(), mAttackers.end(), unit) != mAttackers.end();
}

void TargetFinder::addAttacker(BattleUnit* attacker) {
    if (!attacker || (mUnit && mUnit->getBattlefield() && mUnit->getBattlefield()->getBattleKind() == kZUL))
        return;
    const Type type = attacker->getType();
    if ((type == Type::Infantry || (type == Type::Tank && !mAvoidEngaged)) && !isAttacker(attacker))
        mAttackers.push_back(attacker);
    if (std::find(mAllAttackers.begin(), mAllAttackers.end(), attacker) == mAllAttackers.end())
        mAllAttackers.push_back(attacker);
}

void TargetFinder::removeAttacker(BattleUnit* attacker) {
    std::erase(mAttackers, attacker);
    std::erase(mAllAttackers, attacker);
}

bool TargetFinder::hasOtherInfantryAttacker(const BattleUnit* unit) const {
    return std::any_of(mAllAttackers.begin(), mAllAttackers.end(), [unit](const BattleUnit* attacker) {
        return attacker != unit && isLiveInfantry(attacker);
    });
}

void TargetFinder::update(float) {
    const auto gone = [this](const BattleUnit* attacker) {
        return !isLive(attacker) || attacker->getCurrentTeam() == mUnit->getCurrentTeam();
    };
    std::erase_if(mAttackers, gone);
    std::erase_if(mAllAttackers, gone);
}

int TargetFinder::countInfantryAttackers() const {
    return int(std::count_if(mAttackers.begin(), mAttackers.end(), isLiveInfantry));
}

std::string TargetFinder::getDescription() const {
    return mUnit ? mUnit->getDescription() : std::string();
}

bool TargetFinder::_isBetter(const BattleUnit* newTarget, const BattleUnit* bestTarget) const {
    if (!bestTarget)
        return true;
    TOLMAR_SOFT_ASSERT(newTarget != bestTarget);
    const BattleUnit* c = newTarget;
    const BattleUnit* b = bestTarget;
    const Type bt = b->getType();
    const Type ct = c->getType();
    if ((bt != mPreferredType && ct == mPreferredType) ||
        (bt != mPreferredType && bt != mSecondPreferredType && ct == mSecondPreferredType))
        return true;
    if (b->isHQ() && !c->isHQ())
        return true;
    if (b->isHQGun() && !c->isHQ() && !c->isHQGun())
        return true;
    if ((mPreferredType == Type::Num && mSecondPreferredType == Type::Num) || bt == ct) {
        if (mAvoidEngaged && ct == Type::Artillery) {
            const int cCount = c->getTargetFinder().countInfantryAttackers();
            const int bCount = b->getTargetFinder().countInfantryAttackers();
            if (cCount != bCount)
                return cCount < bCount;
        }
        return _distanceTo(c) < _distanceTo(b);
    }
    return false;
}

bool TargetFinder::_enemyHasLive(Type type, int line, bool freeOnly) const {
    Battlefield& field = *mUnit->getBattlefield();
    const std::vector<BattleUnit*> enemies =
        field.getTargetIndex().units(field, opposite(mUnit->getCurrentTeam()), line);
    return std::any_of(enemies.begin(), enemies.end(), [&](const BattleUnit* enemy) {
        return isLive(enemy) && enemy->getType() == type &&
               !(freeOnly && enemy->getTargetFinder().hasOtherInfantryAttacker(mUnit));
    });
}

BattleUnit* TargetFinder::_findFree(const std::vector<BattleUnit*>& pool) const {
    const int line = mUnit->getLine();
    const bool freeFirst = _enemyHasLive(mPreferredType, line, true);
    const bool freeSecond = _enemyHasLive(mSecondPreferredType, line, true);
    BattleUnit* best = nullptr;
    for (BattleUnit* c : pool) {
        if (!isLive(c) || c->isHQ() || c->isHQGun() || c->getTargetFinder().hasOtherInfantryAttacker(mUnit))
            continue;
        if (c->getType() != mPreferredType &&
            (freeFirst || (freeSecond && c->getType() != mSecondPreferredType)))
            continue;
        if (_isBetter(c, best))
            best = c;
    }
    return best;
}

bool TargetFinder::_filteredOut(Type type, bool haveFirst, bool haveSecond) const {
    return type != mPreferredType && (haveFirst || (haveSecond && type != mSecondPreferredType));
}

float TargetFinder::_roadLimit(const Battlefield& field) {
    // The context's copy: a simulated battle reads no main-thread state.
    const BattleContext* context = field.getContext();
    return float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
}

std::optional<BattleUnit*> TargetFinder::_findIndexed(Battlefield& field, int kind, float margin) const {
    TargetIndex& index = field.getTargetIndex();
    const Team enemy = opposite(mUnit->getCurrentTeam());
    const int line = mUnit->getLine();
    // Only lanes without headquarters' guns come here, so the reach limit
    // is the road's.
    const float reach =
        enemy == Team::Right ? _roadLimit(field) + margin : std::numeric_limits<float>::infinity();
    const TargetIndex::Lane* lane = nullptr;
    if (kind == kZUL && mUnit->getTeam() == Team::Left) {
        if (mLineFallback) {
            lane = index.lane(field, enemy, line);
            if (!lane || !lane->plain)
                return std::nullopt;
            if (!index.hasLiveWithin(*lane, reach))
                lane = nullptr;
        }
        if (!lane)
            lane = index.lane(field, enemy, -1);
    } else {
        lane = index.lane(field, enemy, line);
    }
    if (!lane || !lane->plain)
        return std::nullopt;
    const bool filterByType = kind == kKRU;
    const bool haveFirst = filterByType && index.hasLive(*lane, mPreferredType);
    const bool haveSecond = filterByType && index.hasLive(*lane, mSecondPreferredType);
    // In a plain lane the scan of the pool keeps the nearest unit of the
    // best preferred type present; without preferences the nearest of all.
    TargetIndex::Nearest best;
    if (mPreferredType == Type::Num && mSecondPreferredType == Type::Num) {
        for (Type type : {Type::Infantry, Type::Tank, Type::Artillery})
            index.nearest(*lane, type, *mUnit, reach, best);
    } else {
        index.nearest(*lane, mPreferredType, *mUnit, reach, best);
        if (!best.unit && !haveFirst && mSecondPreferredType != mPreferredType)
            index.nearest(*lane, mSecondPreferredType, *mUnit, reach, best);
        if (!best.unit && !haveFirst && !haveSecond) {
            // Among the other types the scan keeps the type it met first:
            // a question of the pool's order, left to the scan.
            for (Type type : {Type::Infantry, Type::Tank, Type::Artillery}) {
                if (type == mPreferredType || type == mSecondPreferredType)
                    continue;
                TargetIndex::Nearest other;
                index.nearest(*lane, type, *mUnit, reach, other);
                if (other.unit)
                    return std::nullopt;
            }
        }
    }
    if (best.unit)
        return best.unit;
    BattleUnit* headquarters = nullptr;
    for (BattleUnit* c : lane->headquarters) {
        if (!isLive(c) || (!c->isHQGun() && c->getX() > reach) ||
            (filterByType && _filteredOut(c->getType(), haveFirst, haveSecond)))
            continue;
        if (_isBetter(c, headquarters))
            headquarters = c;
    }
    return headquarters;
}

BattleUnit* TargetFinder::findTarget(BattleUnit*) {
    if (!_ready())
        return nullptr;
    if (mParamsLogic->isIgnoringAny() && isLive(mUnit->getTarget()))
        return nullptr;
    Battlefield* field = mUnit->getBattlefield();
    const int kind = field ? field->getBattleKind() : kKRU;
    const float margin = float(mParamsLogic->getParams().mDistMin);
    const bool fromAttackers = !mAttackers.empty();
    if (!fromAttackers && !mAvoidEngaged && field) {
        if (const std::optional<BattleUnit*> found = _findIndexed(*field, kind, margin))
            return *found;
    }
    std::vector<BattleUnit*> pool;
    if (fromAttackers) {
        pool = mAttackers;
    } else if (kind == kZUL && mUnit->getTeam() == Team::Left) {
        if (mLineFallback)
            pool = getCandidates(margin, mUnit->getLine());
        if (std::none_of(pool.begin(), pool.end(), isLive))
            pool = getCandidates(margin, -1);
    } else {
        pool = getCandidates(margin, mUnit->getLine());
    }
    if (!fromAttackers && mAvoidEngaged && !pool.empty()) {
        if (BattleUnit* free = _findFree(pool))
            return free;
    }
    const int line = mUnit->getLine();
    const bool filterByType = !fromAttackers && kind == kKRU;
    const bool haveFirst = filterByType && _enemyHasLive(mPreferredType, line, false);
    const bool haveSecond = filterByType && _enemyHasLive(mSecondPreferredType, line, false);
    for (bool headquarters : {false, true}) {
        BattleUnit* best = nullptr;
        for (BattleUnit* c : pool) {
            if (c->isHQ() != headquarters || !isLive(c))
                continue;
            if (filterByType && _filteredOut(c->getType(), haveFirst, haveSecond))
                continue;
            if (_isBetter(c, best))
                best = c;
        }
        if (best)
            return best;
    }
    return nullptr;
}

BattleUnit* TargetFinder::findRandomTarget(BattleUnit*) {
    if (!_ready() || mUnit->getUnit().getName() == gameAPI::Unit::Name::Barricade)
        return nullptr;
    const Params& params = mParamsLogic->getParams();
    std::vector<BattleUnit*> near;
    for (BattleUnit* c : getCandidates(float(params.mDistMin), mUnit->getLine())) {
        if (isLive(c) && _distanceTo(c) < float(params.mDistMax))
            near.push_back(c);
    }
    if (near.empty() || !mUnit->getBattlefield())
        return nullptr;
    return near[size_t(mUnit->getBattlefield()->getRandom().randomInt(0, int(near.size()) - 1))];
}

} // namespace battle::api
