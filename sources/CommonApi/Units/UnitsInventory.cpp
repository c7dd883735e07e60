#include "sources/CommonApi/Units/UnitsInventory.h"

#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/units_journal.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/units.pb.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>

namespace gameAPI {
namespace units_inventory {

bool uidLess(const UnitsInventory::UnitPtr& unit, uint32_t uid) {
    return unit->getUID() < uid;
}

void reportDuplicate() {
    TOLMAR_SOFT_ASSERT(!"!Duplicate unit! Wtf?");
}

} // namespace units_inventory

namespace units_inventory {

// Positions of the worn pieces of a list, ordered by wearer (uid order kept
// among one wearer's pieces).
template <class Item>
std::vector<std::pair<uint32_t, uint32_t>> byWearer(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::pair<uint32_t, uint32_t>> worn;
    for (uint32_t i = 0; i < items.size(); ++i)
        if (items[i]->getOnUnitId() != Unit::UID_INVALID)
            worn.emplace_back(items[i]->getOnUnitId(), i);
    std::stable_sort(worn.begin(), worn.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return worn;
}

// Walks `worn` by wearer: units asked in ascending uid order (as the server
// lists them) move the place forward; an earlier uid searches again.
template <class Item> class WornCursor {
public:
    WornCursor(const std::vector<std::pair<uint32_t, uint32_t>>& worn,
               const std::vector<std::shared_ptr<Item>>& items)
        : mWorn(worn), mItems(items), mAt(worn.begin()) {}

    template <class Add> void addWornBy(uint32_t unit, const Add& add) {
        const auto before = [](const auto& entry, uint32_t uid) { return entry.first < uid; };
        if (mAt != mWorn.begin() && std::prev(mAt)->first >= unit)
            mAt = std::lower_bound(mWorn.begin(), mAt, unit, before);
        while (mAt != mWorn.end() && mAt->first < unit)
            ++mAt;
        for (auto at = mAt; at != mWorn.end() && at->first == unit; ++at)
            add(mItems[at->second]);
    }

private:
    const std::vector<std::pair<uint32_t, uint32_t>>& mWorn;
    const std::vector<std::shared_ptr<Item>>& mItems;
    std::vector<std::pair<uint32_t, uint32_t>>::const_iterator mAt;
};

} // namespace units_inventory

void UnitsInventory::load(const proto_vantor::Units& message, const Inventory* usedInventory) {
    mUnits.clear();
    mUnitSlots = message.unit_slots();
    // What each unit wears, gathered once by wearer: a unit then links from
    // its own pieces, put into one inventory reused unit after unit, instead
    // of searching the whole inventory.
    std::vector<std::pair<uint32_t, uint32_t>> wornEquips;
    std::vector<std::pair<uint32_t, uint32_t>> wornMedals;
    if (usedInventory) {
        wornEquips = units_inventory::byWearer(usedInventory->getEquips());
        wornMedals = units_inventory::byWearer(usedInventory->getMedals());
    }
    const Inventory noPieces;
    const Inventory& pieces = usedInventory ? *usedInventory : noPieces;
    units_inventory::WornCursor<Equip> equipsOf(wornEquips, pieces.getEquips());
    units_inventory::WornCursor<Medal> medalsOf(wornMedals, pieces.getMedals());
    Inventory wornByIt;
    std::vector<UnitPtr> loaded;
    loaded.reserve(static_cast<size_t>(message.units_size()));
    for (const proto_vantor::Unit& entry : message.units()) {
        auto unit = std::make_shared<Unit>();
        if (usedInventory) {
            wornByIt.clear();
            equipsOf.addWornBy(entry.unit_id(),
                               [&](const Inventory::EquipPtr& equip) { wornByIt.addEquip(equip); });
            medalsOf.addWornBy(entry.unit_id(),
                               [&](const Inventory::MedalPtr& medal) { wornByIt.addMedal(medal); });
        }
        if (!unit->load(entry, usedInventory ? &wornByIt : nullptr, false)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load unit, skip it...");
            continue;
        }
        loaded.push_back(std::move(unit));
    }
    // One sort instead of an insertion each: a server list in descending
    // order would shift the whole vector per unit. The stable sort keeps the
    // message order among equal uids, so the first of a uid is the one kept;
    // a list already in order (as the server sends it) is not sorted again.
    const auto uidLess = [](const UnitPtr& a, const UnitPtr& b) { return a->getUID() < b->getUID(); };
    if (!std::is_sorted(loaded.begin(), loaded.end(), uidLess))
        std::stable_sort(loaded.begin(), loaded.end(), uidLess);
    mUnits.reserve(loaded.size());
    for (UnitPtr& unit : loaded) {
        if (!mUnits.empty() && mUnits.back()->getUID() == unit->getUID()) {
            units_inventory::reportDuplicate();
            continue;
        }
        if (mIsMain)
            unit->markAsOwnerUnit();
        mUnits.push_back(std::move(unit));
    }
}

UnitsInventory::UnitPtr UnitsInventory::_insert(UnitPtr unit) {
    const auto at = std::lower_bound(mUnits.begin(), mUnits.end(), unit->getUID(), units_inventory::uidLess);
    if (at != mUnits.end() && (*at)->getUID() == unit->getUID()) {
        units_inventory::reportDuplicate();
        return nullptr;
    }
    if (mIsMain)
        unit->markAsOwnerUnit();
    mUnits.insert(at, unit);
    return unit;
}

UnitsInventory::UnitPtr UnitsInventory::_addUnit(const Unit& unit) {
    return _insert(std::make_shared<Unit>(unit));
}

void UnitsInventory::setMain() {
    mIsMain = true;
    for (const UnitPtr& unit : mUnits)
        unit->markAsOwnerUnit();
}

UnitsInventory::UnitPtr UnitsInventory::getUnit(uint32_t uid) const {
    const auto at = std::lower_bound(mUnits.begin(), mUnits.end(), uid, units_inventory::uidLess);
    return at != mUnits.end() && (*at)->getUID() == uid ? *at : UnitPtr();
}

std::vector<UnitsInventory::UnitPtr> UnitsInventory::getUnitsIf(const Predicate& predicate) const {
    std::vector<UnitPtr> found;
    for (const UnitPtr& unit : mUnits)
        if (predicate(unit))
            found.push_back(unit);
    return found;
}

UnitsInventory::UnitPtr UnitsInventory::getUnitBetterByPower(Unit::Name name, uint32_t minPower) const {
    std::unordered_map<uint32_t, uint32_t> powers;
    auto power = [&](const UnitPtr& unit) {
        const auto [at, added] = powers.try_emplace(unit->getUID(), 0);
        if (added)
            at->second = unit->getPower(0, Unit::Tier::Num);
        return at->second;
    };
    std::vector<UnitPtr> found =
        getUnitsIf([&](const UnitPtr& unit) { return unit->getName() == name && power(unit) >= minPower; });
    if (found.empty())
        return nullptr;
    return *std::max_element(found.begin(), found.end(),
                             [&](const UnitPtr& a, const UnitPtr& b) { return power(a) < power(b); });
}

uint32_t UnitsInventory::getFreeSlots() const {
    return mUnits.size() >= mUnitSlots ? 0 : mUnitSlots - static_cast<uint32_t>(mUnits.size());
}

bool UnitsInventory::canAddUnits(uint32_t n) const {
    return !mIsMain || uint64_t{mUnits.size()} + n <= mUnitSlots;
}

bool UnitsInventory::addUnit(const Unit& unit) {
    if (mIsMain && uint64_t{mUnitSlots} < uint64_t{mUnits.size()} + 1)
        return TOLMAR_SOFT_ASSERT(!"Attempt to add unit to full inventory!");
    const UnitPtr added = _addUnit(unit);
    if (!added)
        return false;
    if (mIsMain)
        units_logic::api::notifyUnitObtained(added->getName());
    return true;
}

void UnitsInventory::addUnits(const UnitsInventory& other) {
    // The check's report quotes its expression as written here.
    using uint = unsigned int;
    if (!VANTOR_CHECK(canAddUnits((uint)other.mUnits.size())))
        return;
    // A copy of the list, so adding an inventory to itself walks what it held.
    const std::vector<UnitPtr> units = other.mUnits;
    for (const UnitPtr& unit : units)
        addUnit(*unit);
}

bool UnitsInventory::removeUnit(uint32_t uid) {
    const auto at = std::lower_bound(mUnits.begin(), mUnits.end(), uid, units_inventory::uidLess);
    if (at == mUnits.end() || (*at)->getUID() != uid)
        return TOLMAR_SOFT_ASSERT(!"Unit not found, fail to remove it!");
    mUnits.erase(at);
    // A unit spent (a donor, one fired) is in no formation any more.
    for (auto& [key, uids] : mFormations)
        std::erase(uids, uid);
    return true;
}

void UnitsInventory::addUnitSlots(uint32_t amount) {
    if (!VANTOR_CHECK(mIsMain) || !VANTOR_CHECK_NOT_BELOW(amount, 1) || !VANTOR_CHECK_NOT_ABOVE(amount, 100))
        return;
    mUnitSlots = mUnitSlots > std::numeric_limits<uint32_t>::max() - amount
                     ? std::numeric_limits<uint32_t>::max()
                     : mUnitSlots + amount;
}

std::vector<uint32_t> UnitsInventory::getFormationUids(uint32_t key) const {
    const auto it = mFormations.find(key);
    return it == mFormations.end() ? std::vector<uint32_t>() : it->second;
}

} // namespace gameAPI
