#include "sources/CommonApi/Inventory/Inventory.h"

#include <algorithm>

namespace gameAPI {
namespace {

// Inserts in ascending uid order; false for null or a uid already held.
template <class T> bool insertByUid(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
    if (!item)
        return false;
    auto at =
        std::lower_bound(list.begin(), list.end(), item->getUID(),
                         [](const std::shared_ptr<T>& held, uint32_t uid) { return held->getUID() < uid; });
    if (at != list.end() && (*at)->getUID() == item->getUID())
        return false;
    list.insert(at, std::move(item));
    return true;
}

template <class T, class Predicate>
std::vector<std::shared_ptr<T>> copyIf(const std::vector<std::shared_ptr<T>>& list,
                                       const Predicate& predicate) {
    std::vector<std::shared_ptr<T>> found;
    std::copy_if(list.begin(), list.end(), std::back_inserter(found), predicate);
    return found;
}

} // namespace

bool Inventory::addEquip(EquipPtr equip) {
    return insertByUid(mEquips, std::move(equip));
}

bool Inventory::addMedal(MedalPtr medal) {
    return insertByUid(mMedals, std::move(medal));
}

std::vector<Inventory::EquipPtr>
Inventory::getEquipsIf(const std::function<bool(const EquipPtr&)>& predicate) const {
    return copyIf(mEquips, predicate);
}

std::vector<Inventory::MedalPtr>
Inventory::getMedalsIf(const std::function<bool(const MedalPtr&)>& predicate) const {
    return copyIf(mMedals, predicate);
}

} // namespace gameAPI
