#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"

#include <algorithm>

namespace battle::api {

using gameAPI::Unit;
using Type = Unit::Type;

void VYXUnitSpawnExtended::init(BattleUnitSlotsBase* slots) {
    VYXUnitSpawn::init(slots);
    mSpawnList.clear();
    for (Type type : {Type::Infantry, Type::Artillery, Type::Tank})
        mSpawnList.insert(mSpawnList.end(), mUnitsInBattle[size_t(type)].begin(),
                          mUnitsInBattle[size_t(type)].end());
    // The panel's order: infantry, artillery, tanks, each cheapest first.
    auto rank = [](Type type) { return type == Type::Infantry ? 0 : type == Type::Artillery ? 1 : 2; };
    auto key = [this, &rank](const Unit* unit) {
        const Type type = Unit::getTypeByName(unit->getName());
        return std::make_pair(rank(type), getSpawnCost(type, true, false, unit->getName()));
    };
    std::stable_sort(mSpawnList.begin(), mSpawnList.end(),
                     [&key](const Unit* a, const Unit* b) { return key(a) < key(b); });
}

bool VYXUnitSpawnExtended::canSpawnUnit(const Unit* unit) const {
    if (!BATTLE_FAIL_TO(unit))
        return false;
    const Type type = Unit::getTypeByName(unit->getName());
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, 3))
        return false;
    if (!mBattlefield->isArmyUnlocked(type))
        return false;
    if (mBattlefield->getEnergy() < float(getSpawnCost(type, false, false, unit->getName())))
        return false;
    return !isUnitsLimitReached(unit) && canSpawnType(type);
}

} // namespace battle::api
