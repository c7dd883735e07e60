#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"

#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

namespace battle::api {
namespace {

using Type = gameAPI::Unit::Type;

// The target finder's preferred and second types of a player unit by its type.
std::pair<Type, Type> playerPreferences(Type type) {
    switch (type) {
    case Type::Infantry:
        return {Type::Artillery, Type::Infantry};
    case Type::Tank:
        return {Type::Infantry, Type::Tank};
    default:
        return {Type::Tank, Type::Artillery};
    }
}

} // namespace

ZULBattleUnit::ZULBattleUnit(Battlefield* battlefield, Team team,
                             const gameAPI::EquippedUnitWithState& record, unsigned stars, unsigned reward)
    : BattleUnit(battlefield, team, record), mStars(stars), mReward(reward) {
    if (team != Team::Left) {
        getTargetFinder().init(this, &getParamsLogic(), Type::Num, Type::Num, false);
    } else {
        scaleParams(zul_getMergeParam(stars, "star_hp_coef"), zul_getMergeParam(stars, "star_dps_coef"),
                    zul_getMergeParam(stars, "star_atk_speed_coef"));
        getParamsLogic().setStaticLongRange();
        getParamsLogic().recompute();
        setAttackDistance(kFieldReach);
        const auto [preferred, second] = playerPreferences(getType());
        getTargetFinder().init(this, &getParamsLogic(), preferred, second, false);
        getTargetFinder().setLineFallback(zul_isUnitLinePriority());
    }
    if (battlefield)
        mStopPosition = zul_getEnemyStopPosition(getType(), battlefield->getRandom());
}

bool ZULBattleUnit::update(float step) {
    if (mIdleTime > 0) {
        mIdleTime -= step;
        return true;
    }
    const bool result = BattleUnit::update(step);
    if (getTeam() != Team::Left && getX() < float(mStopPosition))
        setAttackDistance(kFieldReach);
    return result;
}

int ZULBattleUnit::getLine() const {
    Battlefield* field = getBattlefield();
    if (field && field->getBattleKind() == ZULBattlefield::kKind)
        return static_cast<const ZULBattlefield*>(field)->getLineOf(getY());
    return zul_getLineByY(getY());
}

void ZULBattleUnit::deactivate() {
    mIdleTime = zul_getDeactivationTimeAfterMove();
}

void ZULBattleUnit::removeFromBattle() {
    dropHealth();
    notifyRemoved();
}

void ZULBattleUnit::notifyShow(bool withSpawnEffect) {
    notifyModeFlags(withSpawnEffect ? 1 : 0, 0);
}

void ZULBattleUnit::resetTarget() {
    getTargetFinder().reset();
    setTarget(nullptr);
}

} // namespace battle::api
