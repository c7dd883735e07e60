// The units feature's equipment and medal operations: putting on with swaps
// and stack splits, taking off into stacks, best sets and sorted lists.
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Medal/medal_upgrades.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace units_logic::api {
namespace {

using gameAPI::Equip;
using gameAPI::Medal;
using gameAPI::Unit;
using UnitPtr = std::shared_ptr<Unit>;

// What differs between equipment and medals; the algorithms below are shared.
struct EquipKind {
    using Item = Equip;
    using Slot = Unit::EquipSlot;
    static constexpr int kSlots = 4;

    static std::shared_ptr<Equip> find(uint32_t uid) { return PlayerProfile::getInventory().getEquip(uid); }
    static const std::vector<std::shared_ptr<Equip>>& all() {
        return PlayerProfile::getInventory().getEquips();
    }
    static std::shared_ptr<Equip> worn(const Unit& unit, Slot slot) { return unit.getEquip(slot); }
    static void wear(Unit& unit, Slot slot, const std::shared_ptr<Equip>& item) { unit.setEquip(slot, item); }
    static void split(uint32_t uid) { PlayerProfile::getInventory().splitEquip(uid); }
    static void merge(uint32_t uid) { PlayerProfile::getInventory().mergeEquip(uid); }
    static bool fits(const Equip& item, const Unit& unit) {
        return item.getType() == Unit::getTypeByName(unit.getName()) &&
               item.getFaction() == Unit::getFactionByName(unit.getName());
    }
    static void reportSameItem(uint32_t eqUID, uint32_t eqOnUnitUID) {
        TOLMAR_SOFT_ASSERT(eqUID != eqOnUnitUID);
    }
    static void putOnQuest() { gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UseEquipment, 1, 0); }
    static void changed(uint32_t unitUid) {
        event::send<game_event::Id::UnitEquipmentChanged>(unitUid);
        markUnitsChanged();
    }
};

struct MedalKind {
    using Item = Medal;
    using Slot = Unit::MedalSlot;
    static constexpr int kSlots = 2;

    static std::shared_ptr<Medal> find(uint32_t uid) { return PlayerProfile::getInventory().getMedal(uid); }
    static const std::vector<std::shared_ptr<Medal>>& all() {
        return PlayerProfile::getInventory().getMedals();
    }
    static std::shared_ptr<Medal> worn(const Unit& unit, Slot slot) { return unit.getMedal(slot); }
    static void wear(Unit& unit, Slot slot, const std::shared_ptr<Medal>& item) { unit.setMedal(slot, item); }
    static void split(uint32_t uid) { PlayerProfile::getInventory().splitMedal(uid); }
    static void merge(uint32_t uid) { PlayerProfile::getInventory().mergeMedal(uid); }
    static bool fits(const Medal& item, const Unit& unit) {
        return item.getUnitType() == Unit::getTypeByName(unit.getName()) &&
               item.getFaction() == Unit::getFactionByName(unit.getName());
    }
    static void reportSameItem(uint32_t medalUID, uint32_t medOnUnitUID) {
        TOLMAR_SOFT_ASSERT(medalUID != medOnUnitUID);
    }
    static void putOnQuest() { gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UseMedal, 1, 0); }
    static void changed(uint32_t unitUid) {
        event::send<game_event::Id::UnitMedalsChanged>(unitUid);
        markUnitsChanged();
    }
};

UnitPtr findUnit(uint32_t uid) {
    return PlayerProfile::getInstance() ? PlayerProfile::getUnit(uid, false) : nullptr;
}

// The worn items in slot order.
template <class Kind> std::vector<std::shared_ptr<typename Kind::Item>> wornItems(const Unit& unit) {
    std::vector<std::shared_ptr<typename Kind::Item>> items;
    for (int slot = 0; slot < Kind::kSlots; ++slot)
        if (auto item = Kind::worn(unit, static_cast<typename Kind::Slot>(slot)))
            items.push_back(std::move(item));
    return items;
}

template <class Item> std::vector<uint32_t> uidsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<uint32_t> uids;
    uids.reserve(items.size());
    for (const auto& item : items)
        uids.push_back(item->getUID());
    return uids;
}

// Puts one item on, swapping the slot's item to the item's former wearer.
template <class Kind> void putOn(Unit& unit, const std::shared_ptr<typename Kind::Item>& item) {
    const uint32_t unitUid = unit.getUID();
    const typename Kind::Slot slot = item->getSlot();
    std::shared_ptr<typename Kind::Item> old = Kind::worn(unit, slot);
    if (old && old->getUID() == item->getUID()) {
        Kind::reportSameItem(item->getUID(), old->getUID());
        // Already worn here: nothing to swap or to stack.
        old = nullptr;
    } else if (old) {
        old->removeFromUnit();
    }
    const uint32_t wearerUid = item->getOnUnitId();
    const UnitPtr wearer = wearerUid != 0 && wearerUid != unitUid ? findUnit(wearerUid) : nullptr;
    if (wearer) {
        Kind::wear(*wearer, slot, old);
        if (old)
            old->setOnUnit(wearer->getUID());
    }
    Kind::wear(unit, slot, item);
    if (item->getCount() > 1)
        Kind::split(item->getUID());
    item->setOnUnit(unitUid);
    Kind::putOnQuest();
    if (old && !wearer)
        Kind::merge(old->getUID());
}

template <class Kind> void takeOff(Unit& unit, const std::shared_ptr<typename Kind::Item>& item) {
    item->removeFromUnit();
    Kind::wear(unit, item->getSlot(), nullptr);
    Kind::merge(item->getUID());
}

// The listed items, each worn by the unit; empty (after a report) when one is
// missing or worn elsewhere, so that a list is taken off whole or not at all.
template <class Kind>
bool findWornByUnit(const Unit& unit, const std::vector<uint32_t>& uids,
                    std::vector<std::shared_ptr<typename Kind::Item>>& items) {
    for (uint32_t uid : uids) {
        auto item = Kind::find(uid);
        if (!item || item->getOnUnitId() != unit.getUID() || Kind::worn(unit, item->getSlot()) != item) {
            LOG_ERROR("Unit %u does not wear item %u", unit.getUID(), uid);
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

// bestItems by a walk over every item, for units outside the index's cells.
template <class Kind> std::vector<uint32_t> bestItemsByScan(const Unit& unit) {
    std::array<std::shared_ptr<typename Kind::Item>, Kind::kSlots> best;
    std::array<uint32_t, Kind::kSlots> bestPower{};
    const uint32_t unitUid = unit.getUID();
    for (const auto& item : Kind::all()) {
        const uint32_t wearer = item->getOnUnitId();
        if ((wearer != 0 && wearer != unitUid) || !Kind::fits(*item, unit))
            continue;
        const auto slot = static_cast<size_t>(item->getSlot());
        if (slot >= best.size())
            continue;
        const uint32_t power = item->getPower(0.f);
        if (power > bestPower[slot] || (power == bestPower[slot] && wearer == unitUid)) {
            best[slot] = item;
            bestPower[slot] = power;
        }
    }
    std::vector<uint32_t> uids;
    for (const auto& item : best)
        if (item)
            uids.push_back(item->getUID());
    return uids;
}

// The most powerful free item per (unit type, faction, slot), the earlier
// (lower uid) among equals and only with power above 0. The free items are
// sorted into their cells once per change of the inventory or any item; a
// cell's powers are computed when a unit of the cell asks first.
template <class Kind> class FreeBest {
public:
    // Uid 0: no free item with power.
    struct Entry {
        uint32_t uid = 0;
        uint32_t power = 0;
    };

    // Null outside the index's cells.
    static const Entry* find(Unit::Type type, Unit::Faction faction, size_t slot) {
        if (!Unit::isValidType(type) || faction < Unit::Faction::Ussr || faction >= Unit::Faction::Num ||
            slot >= static_cast<size_t>(Kind::kSlots))
            return nullptr;
        FreeBest& index = instance();
        const auto& all = Kind::all();
        const uint64_t revision = gameAPI::power_revision::current();
        if (index.mRevision != revision || index.mList != &all)
            index.sort(all, revision);
        return &index.best(all, cell(type, faction, slot));
    }

private:
    static constexpr size_t kFactions = static_cast<size_t>(Unit::Faction::Num);
    static constexpr size_t kCells = static_cast<size_t>(Unit::Type::Num) * kFactions * Kind::kSlots;
    using Items = std::vector<std::shared_ptr<typename Kind::Item>>;

    static FreeBest& instance() {
        static FreeBest index;
        return index;
    }
    static size_t cell(Unit::Type type, Unit::Faction faction, size_t slot) {
        return (static_cast<size_t>(type) * kFactions + static_cast<size_t>(faction)) * Kind::kSlots + slot;
    }
    // kCells for an item that is worn or has no cell.
    static size_t cellOf(const typename Kind::Item& item) {
        Unit::Type type;
        if constexpr (std::is_same_v<typename Kind::Item, Medal>)
            type = item.getUnitType();
        else
            type = item.getType();
        const Unit::Faction faction = item.getFaction();
        const auto slot = static_cast<size_t>(item.getSlot());
        if (item.getOnUnitId() != 0 || !Unit::isValidType(type) || faction < Unit::Faction::Ussr ||
            faction >= Unit::Faction::Num || slot >= static_cast<size_t>(Kind::kSlots))
            return kCells;
        return cell(type, faction, slot);
    }

    // A counting sort of the free items' positions by cell, list order kept.
    void sort(const Items& all, uint64_t revision) {
        mStarts.fill(0);
        mCellOf.resize(all.size());
        for (size_t i = 0; i < all.size(); ++i) {
            mCellOf[i] = cellOf(*all[i]);
            if (mCellOf[i] < kCells)
                ++mStarts[mCellOf[i] + 1];
        }
        for (size_t c = 0; c < kCells; ++c)
            mStarts[c + 1] += mStarts[c];
        mOrder.resize(mStarts[kCells]);
        std::array<size_t, kCells> next;
        std::copy(mStarts.begin(), mStarts.end() - 1, next.begin());
        for (size_t i = 0; i < all.size(); ++i)
            if (mCellOf[i] < kCells)
                mOrder[next[mCellOf[i]]++] = i;
        mComputed.fill(false);
        mList = &all;
        mRevision = revision;
    }

    const Entry& best(const Items& all, size_t c) {
        if (!mComputed[c]) {
            Entry found;
            for (size_t k = mStarts[c]; k < mStarts[c + 1]; ++k) {
                const auto& item = all[mOrder[k]];
                const uint32_t power = item->getPower(0.f);
                if (power > found.power)
                    found = {item->getUID(), power};
            }
            mBest[c] = found;
            mComputed[c] = true;
        }
        return mBest[c];
    }

    std::array<size_t, kCells + 1> mStarts{};
    std::vector<size_t> mCellOf;
    std::vector<size_t> mOrder;
    std::array<Entry, kCells> mBest{};
    std::array<bool, kCells> mComputed{};
    const void* mList = nullptr;
    uint64_t mRevision = 0;
};

// The best free or own item per slot; ties keep the earlier (lower uid) item
// unless the unit wears the later one.
template <class Kind> std::vector<uint32_t> bestItems(const Unit& unit) {
    const Unit::Type type = Unit::getTypeByName(unit.getName());
    const Unit::Faction faction = Unit::getFactionByName(unit.getName());
    if (!FreeBest<Kind>::find(type, faction, 0))
        return bestItemsByScan<Kind>(unit);
    std::array<uint32_t, Kind::kSlots> best{};
    std::array<uint32_t, Kind::kSlots> bestPower{};
    for (size_t slot = 0; slot < best.size(); ++slot) {
        const auto& free = *FreeBest<Kind>::find(type, faction, slot);
        best[slot] = free.uid;
        bestPower[slot] = free.power;
    }
    // An own item wins ties wherever it stands in the list.
    const uint32_t unitUid = unit.getUID();
    for (const auto& item : wornItems<Kind>(unit)) {
        const auto slot = static_cast<size_t>(item->getSlot());
        if (item->getOnUnitId() != unitUid || !Kind::fits(*item, unit) || slot >= best.size())
            continue;
        const uint32_t power = item->getPower(0.f);
        if (power >= bestPower[slot]) {
            best[slot] = item->getUID();
            bestPower[slot] = power;
        }
    }
    std::vector<uint32_t> uids;
    for (uint32_t uid : best)
        if (uid != 0)
            uids.push_back(uid);
    return uids;
}

// The worn items that pass `keep`, by tier; equal tiers keep their slot
// order. Empty for an unknown unit.
template <class Kind, class Keep> std::vector<uint32_t> wornByTier(uint32_t unitUid, Keep keep) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return {};
    auto items = wornItems<Kind>(*unit);
    std::erase_if(items, [&keep](const auto& item) { return !keep(*item); });
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return static_cast<uint32_t>(a->getTier()) < static_cast<uint32_t>(b->getTier());
    });
    return uidsOf(items);
}

// The best list without what is already worn, and the worn rest.
void splitAutoLists(std::vector<uint32_t>& current, std::vector<uint32_t>& best) {
    for (auto it = best.begin(); it != best.end();) {
        const auto worn = std::find(current.begin(), current.end(), *it);
        if (worn == current.end()) {
            ++it;
            continue;
        }
        current.erase(worn);
        it = best.erase(it);
    }
}

bool canWearMedals(const Unit& unit) {
    return unit.canHaveMedals() && unit.isMedalsUnlocked();
}

} // namespace

bool UnitsLogic::putOnEquips(uint32_t unitUid, const std::vector<uint32_t>& equipUids) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit || equipUids.empty())
        return false;
    for (uint32_t uid : equipUids)
        if (const auto equip = EquipKind::find(uid))
            putOn<EquipKind>(*unit, equip);
    EquipKind::changed(unitUid);
    protocol::action_putOnEquipment(unitUid, equipUids);
    gameAPI::protocol::flushUserActions();
    return true;
}

bool UnitsLogic::takeOffEquip(uint32_t unitUid, uint32_t equipUid) {
    if (!takeOffEquips(unitUid, {equipUid}))
        return false;
    EquipKind::changed(unitUid);
    return true;
}

bool UnitsLogic::takeOffEquips(uint32_t unitUid, const std::vector<uint32_t>& equipUids) {
    const UnitPtr unit = findUnit(unitUid);
    std::vector<std::shared_ptr<Equip>> items;
    if (!unit || !findWornByUnit<EquipKind>(*unit, equipUids, items))
        return false;
    for (const auto& item : items)
        takeOff<EquipKind>(*unit, item);
    protocol::action_takeOffEquipment(equipUids);
    gameAPI::protocol::flushUserActions();
    return true;
}

bool UnitsLogic::takeOffAllEquips(uint32_t unitUid) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return false;
    const auto items = wornItems<EquipKind>(*unit);
    if (items.empty())
        return false;
    for (const auto& item : items)
        takeOff<EquipKind>(*unit, item);
    EquipKind::changed(unitUid);
    protocol::action_takeOffEquipment(uidsOf(items));
    gameAPI::protocol::flushUserActions();
    return true;
}

bool UnitsLogic::autoEquip(uint32_t unitUid) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return false;
    std::vector<uint32_t> current = getEquipUIDs(unitUid);
    std::vector<uint32_t> best = getBestEquipUIDs(unitUid);
    splitAutoLists(current, best);
    if (!current.empty() && !takeOffEquips(unitUid, current))
        return false;
    return best.empty() || putOnEquips(unitUid, best);
}

std::vector<uint32_t> UnitsLogic::getEquipUIDs(uint32_t unitUid) const {
    const UnitPtr unit = findUnit(unitUid);
    return unit ? uidsOf(wornItems<EquipKind>(*unit)) : std::vector<uint32_t>{};
}

std::vector<uint32_t> UnitsLogic::getBestEquipUIDs(uint32_t unitUid) const {
    const UnitPtr unit = findUnit(unitUid);
    return unit ? bestItems<EquipKind>(*unit) : std::vector<uint32_t>{};
}

bool UnitsLogic::isBestEquipped(uint32_t unitUid) const {
    return findUnit(unitUid) && getBestEquipUIDs(unitUid) == getEquipUIDs(unitUid);
}

std::vector<uint32_t> UnitsLogic::getEquipsByTier(uint32_t unitUid) const {
    return wornByTier<EquipKind>(unitUid, [](const Equip&) { return true; });
}

std::vector<uint32_t> UnitsLogic::getUpgradableEquips(uint32_t unitUid) const {
    const equip_logic::api::EquipLogic* equips = equip_logic::api::EquipLogic::get();
    return wornByTier<EquipKind>(
        unitUid, [equips](const Equip& equip) { return equips && equips->canUpgradeToNextGrade(equip); });
}

std::vector<uint32_t> UnitsLogic::getModifiableEquips(uint32_t unitUid) const {
    using Error = equip_logic::api::EquipLogic::ModifyError;
    const equip_logic::api::EquipLogic* equips = equip_logic::api::EquipLogic::get();
    return wornByTier<EquipKind>(unitUid, [equips](const Equip& equip) {
        if (!equips)
            return false;
        // Emblems payable; the money may still be missing.
        const Error error = equips->getModifyError(equip.getUID());
        return error == Error::NoErrors || error == Error::NotEnoughMoney;
    });
}

bool UnitsLogic::putOnMedals(uint32_t unitUid, const std::vector<uint32_t>& medalUids) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit || medalUids.empty())
        return false;
    for (uint32_t uid : medalUids) {
        const auto medal = MedalKind::find(uid);
        if (!medal)
            continue;
        // Medals put on before stay on, as the server applies the same actions.
        if (!MedalKind::fits(*medal, *unit))
            return false;
        putOn<MedalKind>(*unit, medal);
        protocol::action_putOnMedal(unitUid, uid);
    }
    MedalKind::changed(unitUid);
    return true;
}

bool UnitsLogic::takeOffMedal(uint32_t unitUid, uint32_t medalUid) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return false;
    const auto medal = medalUid != 0 ? MedalKind::find(medalUid) : nullptr;
    // Another unit's or a free medal leaves this unit's slot as it is.
    if (!medal || medal->getOnUnitId() != unitUid)
        return true;
    takeOff<MedalKind>(*unit, medal);
    MedalKind::changed(unitUid);
    protocol::action_takeOffMedal(medalUid);
    return true;
}

bool UnitsLogic::takeOffMedals(uint32_t unitUid, const std::vector<uint32_t>& medalUids) {
    const UnitPtr unit = findUnit(unitUid);
    std::vector<std::shared_ptr<Medal>> items;
    if (!unit || !findWornByUnit<MedalKind>(*unit, medalUids, items))
        return false;
    for (const auto& item : items)
        takeOff<MedalKind>(*unit, item);
    for (uint32_t uid : medalUids)
        protocol::action_takeOffMedal(uid);
    return true;
}

bool UnitsLogic::takeOffAllMedals(uint32_t unitUid) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return false;
    const auto items = wornItems<MedalKind>(*unit);
    if (items.empty())
        return false;
    for (const auto& item : items)
        takeOff<MedalKind>(*unit, item);
    MedalKind::changed(unitUid);
    for (const auto& item : items)
        protocol::action_takeOffMedal(item->getUID());
    return true;
}

bool UnitsLogic::autoPutOnMedals(uint32_t unitUid) {
    const UnitPtr unit = findUnit(unitUid);
    if (!unit)
        return false;
    std::vector<uint32_t> current = getMedalUIDs(unitUid);
    std::vector<uint32_t> best = getBestMedalUIDs(unitUid);
    splitAutoLists(current, best);
    if (!current.empty() && !takeOffMedals(unitUid, current))
        return false;
    return best.empty() || putOnMedals(unitUid, best);
}

std::vector<uint32_t> UnitsLogic::getMedalUIDs(uint32_t unitUid) const {
    const UnitPtr unit = findUnit(unitUid);
    return unit ? uidsOf(wornItems<MedalKind>(*unit)) : std::vector<uint32_t>{};
}

std::vector<uint32_t> UnitsLogic::getBestMedalUIDs(uint32_t unitUid) const {
    const UnitPtr unit = findUnit(unitUid);
    return unit && canWearMedals(*unit) ? bestItems<MedalKind>(*unit) : std::vector<uint32_t>{};
}

bool UnitsLogic::isBestMedalsPutOn(uint32_t unitUid) const {
    const UnitPtr unit = findUnit(unitUid);
    return !unit || !canWearMedals(*unit) || getBestMedalUIDs(unitUid) == getMedalUIDs(unitUid);
}

std::vector<uint32_t> UnitsLogic::getMedalsByTier(uint32_t unitUid) const {
    return wornByTier<MedalKind>(unitUid, [](const Medal&) { return true; });
}

std::vector<uint32_t> UnitsLogic::getGradeUpgradableMedals(uint32_t unitUid) const {
    const medal_logic::api::MedalUpgrades* medals = medal_logic::api::MedalUpgrades::get();
    return wornByTier<MedalKind>(
        unitUid, [medals](const Medal& medal) { return medals && medals->canUpgradeGrade(medal); });
}

std::vector<uint32_t> UnitsLogic::getTierUpgradableMedals(uint32_t unitUid) const {
    const medal_logic::api::MedalUpgrades* medals = medal_logic::api::MedalUpgrades::get();
    return wornByTier<MedalKind>(
        unitUid, [medals](const Medal& medal) { return medals && medals->canUpgradeTier(medal); });
}

} // namespace units_logic::api
