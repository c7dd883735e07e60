// The equipment and medal inventory: pieces and medals kept in ascending uid
// order (binary-searched), with stacking of identical unused items, loading
// from the owner's protocol inventory and saving back. Main thread only;
// results are shared pointers the caller may keep, and the items are shared
// with every unit and inventory that holds them.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"

#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class Inventory;
} // namespace proto_vantor

namespace gameAPI {

class Inventory {
public:
    using EquipPtr = std::shared_ptr<Equip>;
    using MedalPtr = std::shared_ptr<Medal>;

    Inventory() = default;
    virtual ~Inventory() = default;

    // Empties both lists; the main flag stays.
    void clear();
    // Replaces the content with the message's items; an invalid or duplicate
    // item is reported and dropped. The uid counters are the caller's
    // (Equip::initSystem and Medal::initSystem with the message's base uids).
    void load(const proto_vantor::Inventory& message);
    // Writes every item (the base uids are the caller's); false for a null message.
    bool save(proto_vantor::Inventory* message) const;
    // Only the main inventory journals newly obtained medal types.
    void setMain() { mIsMain = true; }
    bool isMain() const { return mIsMain; }

    // False, keeping the inventory, for a null item or a uid already held.
    bool addEquip(EquipPtr equip);
    bool addMedal(MedalPtr medal);
    // Shares every item of `other`; duplicates are reported and skipped.
    void addInventory(const Inventory& other);

    EquipPtr getEquip(uint32_t uid) const;
    MedalPtr getMedal(uint32_t uid) const;
    const std::vector<EquipPtr>& getEquips() const { return mEquips; }
    const std::vector<MedalPtr>& getMedals() const { return mMedals; }
    // Every entry the predicate accepts, in uid order.
    std::vector<EquipPtr> getEquipsIf(const std::function<bool(const EquipPtr&)>& predicate) const;
    std::vector<MedalPtr> getMedalsIf(const std::function<bool(const MedalPtr&)>& predicate) const;

    // The first stackable entry of the description (its grade not compared).
    EquipPtr findEquipStack(const Equip::Info& info) const;
    MedalPtr findMedalStack(const Medal::Info& info) const;
    // Adds n onto the description's stack (saturating), or makes a new entry of n.
    bool addEquips(const Equip::Info& info, uint32_t n);
    // False for n = 0; a new stack of the main inventory opens its type in the journal.
    bool addMedals(const Medal::Info& info, uint32_t n);
    // Takes n off the entry; n = 0 or n not below its count erases it.
    void removeEquip(uint32_t uid, uint32_t n);
    void removeMedal(uint32_t uid, uint32_t n);
    // Takes one item off a stack: the entry keeps one, a new entry holds the rest.
    void splitEquip(uint32_t uid);
    void splitMedal(uint32_t uid);
    // Joins a stackable entry with the first entry it can stack with; the lower
    // uid survives. Answers the surviving uid (the given one when nothing joined).
    uint32_t mergeEquip(uint32_t uid);
    void mergeMedal(uint32_t uid);

    // Element i gets uid firstUID + i (also when it fails); answers the element count.
    unsigned addEquipsFromPlist(const plist::Elem& array, uint32_t onUnitUID, uint32_t firstUID);
    // The counter advances on success and stays on failure.
    bool addEquipForUnit(Unit::Type unitType, Equip::Tier tier, uint32_t grade, Unit::Faction faction,
                         uint32_t onUnitUID, uint32_t& uidCounter);
    bool addMedalForUnit(Medal::Type type, Medal::Tier tier, uint32_t grade, uint32_t onUnitUID,
                         uint32_t& uidCounter);

private:
    std::vector<EquipPtr> mEquips;
    std::vector<MedalPtr> mMedals;
    bool mIsMain = false;
};

} // namespace gameAPI
