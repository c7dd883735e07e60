// The equipment and medal inventory as far as units see it: pieces and
// medals kept in ascending uid order, found by a predicate. Main thread only;
// results are shared pointers the caller may keep.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"

#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {

class Inventory {
public:
    using EquipPtr = std::shared_ptr<Equip>;
    using MedalPtr = std::shared_ptr<Medal>;

    // False, keeping the inventory, for a null item or a uid already held.
    bool addEquip(EquipPtr equip);
    bool addMedal(MedalPtr medal);

    // Every entry the predicate accepts, in uid order.
    std::vector<EquipPtr> getEquipsIf(const std::function<bool(const EquipPtr&)>& predicate) const;
    std::vector<MedalPtr> getMedalsIf(const std::function<bool(const MedalPtr&)>& predicate) const;

private:
    std::vector<EquipPtr> mEquips;
    std::vector<MedalPtr> mMedals;
};

} // namespace gameAPI
