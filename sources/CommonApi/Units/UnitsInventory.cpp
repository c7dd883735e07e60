#include "sources/CommonApi/Units/UnitsInventory.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Inventory/Inventory.h"

#include <algorithm>
#include <unordered_map>

namespace gameAPI {
namespace {
bool unitUidLess(const UnitsInventory::UnitPtr& unit, uint32_t uid) {
    return unit->getUID() < uid;
}
} // namespace

void UnitsInventory::load(const proto_vantor::Units& message, const Inventory* usedInventory) {
    mUnits.clear();
    // What each unit wears, gathered in one pass: a unit then links from its
    // own pieces instead of searching the whole inventory.
    std::unordered_map<uint32_t, Inventory> worn;
    if (usedInventory) {
        for (const Inventory::EquipPtr& equip : usedInventory->getEquips())
            if (equip->getOnUnitId() != Unit::UID_INVALID)
                worn[equip->getOnUnitId()].addEquip(equip);
        for (const Inventory::MedalPtr& medal : usedInventory->getMedals())
            if (medal->getOnUnitId() != Unit::UID_INVALID)
                worn[medal->getOnUnitId()].addMedal(medal);
    }
    const Inventory nothingWorn;
    for (const proto_vantor::Unit& entry : message.units()) {
        auto unit = std::make_shared<Unit>();
        const auto own = worn.find(entry.unit_id());
        const Inventory* wornByIt = !usedInventory ? nullptr : own != worn.end() ? &own->second : &nothingWorn;
        if (!unit->load(entry, wornByIt, false)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load unit, skip it...");
            continue;
        }
        const auto at = std::lower_bound(mUnits.begin(), mUnits.end(), unit->getUID(), unitUidLess);
        if (!TOLMAR_SOFT_ASSERT(at == mUnits.end() || (*at)->getUID() != unit->getUID()))
            continue;
        mUnits.insert(at, std::move(unit));
    }
}

void UnitsInventory::finishLoading() {
    mIsMain = true;
    for (const UnitPtr& unit : mUnits)
        unit->markAsOwnerUnit();
}

UnitsInventory::UnitPtr UnitsInventory::getUnit(uint32_t uid) const {
    const auto at = std::lower_bound(mUnits.begin(), mUnits.end(), uid, unitUidLess);
    return at != mUnits.end() && (*at)->getUID() == uid ? *at : UnitPtr();
}

std::vector<uint32_t> UnitsInventory::getFormationUids(uint32_t key) const {
    const auto it = mFormations.find(key);
    return it == mFormations.end() ? std::vector<uint32_t>() : it->second;
}

} // namespace gameAPI
