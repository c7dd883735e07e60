#include "sources/CommonApi/Units/UnitsInventory.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace gameAPI {
namespace {
bool unitUidLess(const UnitsInventory::UnitPtr& unit, uint32_t uid) {
    return unit->getUID() < uid;
}
} // namespace

void UnitsInventory::load(const proto_vantor::Units& message, const Inventory* usedInventory) {
    mUnits.clear();
    for (const proto_vantor::Unit& entry : message.units()) {
        auto unit = std::make_shared<Unit>();
        if (!unit->load(entry, usedInventory, false)) {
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
