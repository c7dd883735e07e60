#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXTargetFinder.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <memory>

namespace battle::api {
namespace {

using Type = gameAPI::Unit::Type;

constexpr int kExperimentsConfig = 27;

plist::Elem subtypePriority(const char* key) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath("vyx.subtype_priority").getElem(key);
}

bool experimentsFlag(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path).getBool(false);
}

// Whether the kind is named in the list of kind keys; empty entries pass over.
bool isListed(const char* listKey, gameAPI::Unit::Name kind) {
    const plist::Elem list = subtypePriority(listKey);
    for (unsigned i = 0; i < list.getNumElems(); ++i) {
        const char* key = list.getElemAt(i).getString("");
        if (key && *key && gameAPI::Unit::nameFromString(key) == kind)
            return true;
    }
    return false;
}

// The unit type a subtype key prefers; none for a missing or empty entry,
// and (after the parser's report) for an unknown one.
Type priorityTarget(const char* subtypeKey) {
    const char* name = subtypePriority("priority_target").getElem(subtypeKey).getString("");
    return name && *name ? gameAPI::Unit::typeFromString(name) : Type::Num;
}

} // namespace

VYXBattleUnit::VYXBattleUnit(Battlefield* battlefield, Team team,
                             const gameAPI::EquippedUnitWithState& record, bool summoned)
    : BattleUnit(battlefield, team, record) {
    mNotCounted = summoned;
    _setUpTargeting();
}

void VYXBattleUnit::_setUpTargeting() {
    TargetFinder& core = getTargetFinder();
    const Type type = getType();
    if (experimentsFlag("vyx.smart_army")) {
        if (type == Type::Infantry) {
            core.init(this, &getParamsLogic(), Type::Infantry, Type::Artillery, true);
            return;
        }
        if (type != Type::Tank && type != Type::Artillery) {
            core.init(this, &getParamsLogic(), Type::Num, Type::Num, false);
            return;
        }
        const gameAPI::Unit::Name kind = getUnit().getName();
        const bool tank = type == Type::Tank;
        if (isListed(tank ? "light_tank_units" : "gun_units", kind))
            mSubtype = tank ? Subtype::LightTank : Subtype::Gun;
        mDebuffUnit = isListed("debuff_units", kind);
        const char* subtypeKey = tank ? (mSubtype == Subtype::LightTank ? "light_tank" : "tank")
                                      : (mSubtype == Subtype::Gun ? "gun" : "artillery");
        auto finder = std::make_unique<VYXTargetFinder>();
        finder->init(this, &getParamsLogic(), priorityTarget(subtypeKey));
        setTargetFinder(std::move(finder));
        return;
    }
    const bool smartInfantry = experimentsFlag("vyx.smart_infantry") && type == Type::Infantry;
    if (smartInfantry)
        core.init(this, &getParamsLogic(), Type::Infantry, Type::Artillery, true);
    else
        core.init(this, &getParamsLogic(), Type::Num, Type::Num, false);
}

unsigned VYXBattleUnit::getPower() const {
    return clampedTrunc<unsigned>(double(mPowerCoefficient) * double(BattleUnit::getPower()));
}

int VYXBattleUnit::getLine() const {
    if (!vyx_current_battle_context::isThreeRoadsBattlefield())
        return -1;
    return vyx_getLineByPosition(false, getY());
}

void VYXBattleUnit::setPowerCoefficient(float k) {
    mPowerCoefficient = k;
    scaleParams(k, k, 1);
}

} // namespace battle::api
