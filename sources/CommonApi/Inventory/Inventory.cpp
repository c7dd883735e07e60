#include "sources/CommonApi/Inventory/Inventory.h"

#include "sources/CommonApi/Medal/medal_journal.h"
#include "sources/Context/Protocol/Proto/inventory.pb.h"

#include <algorithm>
#include <limits>

namespace gameAPI {
namespace {

template <class T> auto lowerBoundOf(std::vector<std::shared_ptr<T>>& list, uint32_t uid) {
    return std::lower_bound(
        list.begin(), list.end(), uid,
        [](const std::shared_ptr<T>& held, uint32_t wanted) { return held->getUID() < wanted; });
}

template <class T> std::shared_ptr<T> findByUid(const std::vector<std::shared_ptr<T>>& list, uint32_t uid) {
    auto& mutableList = const_cast<std::vector<std::shared_ptr<T>>&>(list);
    const auto at = lowerBoundOf(mutableList, uid);
    return at != list.end() && (*at)->getUID() == uid ? *at : nullptr;
}

template <class T, class Predicate>
std::vector<std::shared_ptr<T>> copyIf(const std::vector<std::shared_ptr<T>>& list,
                                       const Predicate& predicate) {
    std::vector<std::shared_ptr<T>> found;
    std::copy_if(list.begin(), list.end(), std::back_inserter(found), predicate);
    return found;
}

uint32_t saturatingSum(uint32_t a, uint32_t b) {
    return a > std::numeric_limits<uint32_t>::max() - b ? std::numeric_limits<uint32_t>::max() : a + b;
}

// Takes n off the entry, or erases it for n = 0 or n not below its count; false when absent.
template <class T> bool removeFrom(std::vector<std::shared_ptr<T>>& list, uint32_t uid, uint32_t n) {
    const auto at = lowerBoundOf(list, uid);
    if (at == list.end() || (*at)->getUID() != uid)
        return false;
    if (n > 0 && n < (*at)->getCount())
        (*at)->setCount((*at)->getCount() - n);
    else
        list.erase(at);
    return true;
}

// The first other entry that the item can stack with, or null.
template <class T>
std::shared_ptr<T> firstStackPartner(const std::vector<std::shared_ptr<T>>& list,
                                     const std::shared_ptr<T>& item) {
    const auto at = std::find_if(list.begin(), list.end(), [&item](const std::shared_ptr<T>& other) {
        return item->canStackWith(other);
    });
    return at != list.end() ? *at : nullptr;
}

// Sorts loaded items by uid into an empty list in one pass, so a load costs
// n log n whatever the message order; of equal uids the first listed stays
// and each later one is reported.
template <class T, class ReportDuplicate>
void adoptSorted(std::vector<std::shared_ptr<T>>& list, std::vector<std::shared_ptr<T>> loaded,
                 const ReportDuplicate& reportDuplicate) {
    const auto uidLess = [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        return a->getUID() < b->getUID();
    };
    // The server sends its lists in uid order: those are taken as they are.
    if (!std::is_sorted(loaded.begin(), loaded.end(), uidLess))
        std::stable_sort(loaded.begin(), loaded.end(), uidLess);
    list.reserve(loaded.size());
    for (auto& item : loaded) {
        if (!list.empty() && list.back()->getUID() == item->getUID()) {
            reportDuplicate();
            continue;
        }
        list.push_back(std::move(item));
    }
}

} // namespace

void Inventory::clear() {
    mEquips.clear();
    mMedals.clear();
    gameAPI::power_revision::advance();
}

void Inventory::load(const proto_vantor::Inventory& message) {
    clear();
    std::vector<EquipPtr> equips;
    equips.reserve(static_cast<size_t>(message.equipments().equipments_size()));
    for (const auto& piece : message.equipments().equipments()) {
        auto equip = std::make_shared<Equip>();
        if (equip->load(piece))
            equips.push_back(std::move(equip));
    }
    adoptSorted(mEquips, std::move(equips), [] { TOLMAR_SOFT_ASSERT(!"!Duplicate equip! Wtf?"); });

    std::vector<MedalPtr> medals;
    medals.reserve(static_cast<size_t>(message.medals().medals_size()));
    for (const auto& item : message.medals().medals()) {
        auto medal = std::make_shared<Medal>();
        if (medal->load(item))
            medals.push_back(std::move(medal));
    }
    adoptSorted(mMedals, std::move(medals), [] { TOLMAR_SOFT_ASSERT(!"!Duplicate medal! Wtf?"); });
    gameAPI::power_revision::advance();
}

bool Inventory::save(proto_vantor::Inventory* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    auto* equipments = message->mutable_equipments()->mutable_equipments();
    equipments->Clear();
    for (const auto& equip : mEquips)
        equip->save(equipments->Add());
    auto* medals = message->mutable_medals()->mutable_medals();
    medals->Clear();
    for (const auto& medal : mMedals)
        medal->save(medals->Add());
    return true;
}

bool Inventory::addEquip(EquipPtr equip) {
    if (!TOLMAR_SOFT_ASSERT(equip))
        return false;
    const auto at = lowerBoundOf(mEquips, equip->getUID());
    if (at != mEquips.end() && (*at)->getUID() == equip->getUID()) {
        TOLMAR_SOFT_ASSERT(!"!Duplicate equip! Wtf?");
        return false;
    }
    mEquips.insert(at, std::move(equip));
    gameAPI::power_revision::advance();
    return true;
}

bool Inventory::addMedal(MedalPtr medal) {
    if (!TOLMAR_SOFT_ASSERT(medal))
        return false;
    const auto at = lowerBoundOf(mMedals, medal->getUID());
    if (at != mMedals.end() && (*at)->getUID() == medal->getUID()) {
        TOLMAR_SOFT_ASSERT(!"!Duplicate medal! Wtf?");
        return false;
    }
    mMedals.insert(at, std::move(medal));
    gameAPI::power_revision::advance();
    return true;
}

void Inventory::addInventory(const Inventory& other) {
    for (const auto& equip : other.mEquips)
        addEquip(equip);
    for (const auto& medal : other.mMedals)
        addMedal(medal);
}

Inventory::EquipPtr Inventory::getEquip(uint32_t uid) const {
    return findByUid(mEquips, uid);
}

Inventory::MedalPtr Inventory::getMedal(uint32_t uid) const {
    return findByUid(mMedals, uid);
}

std::vector<Inventory::EquipPtr>
Inventory::getEquipsIf(const std::function<bool(const EquipPtr&)>& predicate) const {
    return copyIf(mEquips, predicate);
}

std::vector<Inventory::MedalPtr>
Inventory::getMedalsIf(const std::function<bool(const MedalPtr&)>& predicate) const {
    return copyIf(mMedals, predicate);
}

Inventory::EquipPtr Inventory::findEquipStack(const Equip::Info& info) const {
    const auto at = std::find_if(mEquips.begin(), mEquips.end(),
                                 [&info](const EquipPtr& equip) { return equip->isStackOf(info); });
    return at != mEquips.end() ? *at : nullptr;
}

Inventory::MedalPtr Inventory::findMedalStack(const Medal::Info& info) const {
    const auto at = std::find_if(mMedals.begin(), mMedals.end(),
                                 [&info](const MedalPtr& medal) { return medal->isStackOf(info); });
    return at != mMedals.end() ? *at : nullptr;
}

bool Inventory::addEquips(const Equip::Info& info, uint32_t n) {
    if (const EquipPtr stack = findEquipStack(info)) {
        stack->setCount(saturatingSum(stack->getCount(), n));
        return true;
    }
    auto equip = std::make_shared<Equip>();
    if (!equip->init(info))
        return false;
    equip->setCount(n);
    return addEquip(std::move(equip));
}

bool Inventory::addMedals(const Medal::Info& info, uint32_t n) {
    if (n == 0)
        return false;
    if (const MedalPtr stack = findMedalStack(info)) {
        stack->setCount(saturatingSum(stack->getCount(), n));
        return true;
    }
    auto medal = std::make_shared<Medal>();
    if (!medal->init(info))
        return false;
    medal->setCount(n);
    if (!addMedal(std::move(medal)))
        return false;
    if (mIsMain)
        medal_logic::api::openInMedalJournal(info.type);
    return true;
}

void Inventory::removeEquip(uint32_t uid, uint32_t n) {
    if (!removeFrom(mEquips, uid, n))
        TOLMAR_SOFT_ASSERT(!"Equip not found, fail to remove it");
    gameAPI::power_revision::advance();
}

void Inventory::removeMedal(uint32_t uid, uint32_t n) {
    if (!removeFrom(mMedals, uid, n))
        TOLMAR_SOFT_ASSERT(!"Medal not found, fail to remove it");
    gameAPI::power_revision::advance();
}

// The new entry is made and inserted before the old one shrinks, so a failed
// uid never loses the rest of the stack.
void Inventory::splitEquip(uint32_t uid) {
    const EquipPtr equip = getEquip(uid);
    if (!equip)
        return;
    const uint32_t count = equip->getCount();
    if (!TOLMAR_SOFT_ASSERT(count > 1u))
        return;
    Equip::Info info = equip->getInfo();
    info.grade = 0;
    auto rest = std::make_shared<Equip>();
    if (!rest->init(info))
        return;
    rest->setCount(count - 1);
    if (addEquip(std::move(rest)))
        equip->setCount(1);
}

void Inventory::splitMedal(uint32_t uid) {
    const MedalPtr medal = getMedal(uid);
    if (!medal)
        return;
    const uint32_t count = medal->getCount();
    if (!TOLMAR_SOFT_ASSERT(count > 1u))
        return;
    auto rest = std::make_shared<Medal>();
    if (!rest->init(medal->getInfo()))
        return;
    rest->setCount(count - 1);
    if (addMedal(std::move(rest)))
        medal->setCount(1);
}

uint32_t Inventory::mergeEquip(uint32_t uid) {
    const EquipPtr equip = getEquip(uid);
    if (!equip || !equip->isStackable())
        return uid;
    const EquipPtr partner = firstStackPartner(mEquips, equip);
    if (!partner)
        return uid;
    const EquipPtr& survivor = equip->getUID() < partner->getUID() ? equip : partner;
    const EquipPtr& gone = survivor == equip ? partner : equip;
    survivor->setCount(saturatingSum(survivor->getCount(), gone->getCount()));
    const uint32_t survivorUID = survivor->getUID();
    removeEquip(gone->getUID(), 0);
    return survivorUID;
}

void Inventory::mergeMedal(uint32_t uid) {
    const MedalPtr medal = getMedal(uid);
    if (!medal || !medal->isStackable())
        return;
    const MedalPtr partner = firstStackPartner(mMedals, medal);
    if (!partner)
        return;
    const MedalPtr& survivor = medal->getUID() < partner->getUID() ? medal : partner;
    const MedalPtr& gone = survivor == medal ? partner : medal;
    survivor->setCount(saturatingSum(survivor->getCount(), gone->getCount()));
    removeMedal(gone->getUID(), 0);
}

unsigned Inventory::addEquipsFromPlist(const plist::Elem& array, uint32_t onUnitUID, uint32_t firstUID) {
    const unsigned count = array.getNumElems();
    for (unsigned i = 0; i < count; ++i) {
        auto equip = std::make_shared<Equip>();
        if (equip->init(array.getElemAt(i), onUnitUID, firstUID + i))
            addEquip(std::move(equip));
    }
    return count;
}

bool Inventory::addEquipForUnit(Unit::Type unitType, Equip::Tier tier, uint32_t grade, Unit::Faction faction,
                                uint32_t onUnitUID, uint32_t& uidCounter) {
    // The piece's slot does not change its making; its wearer puts it where it needs.
    auto equip = std::make_shared<Equip>();
    if (!equip->init(unitType, Unit::EquipSlot::Head, tier, grade, faction, onUnitUID, uidCounter) ||
        !addEquip(std::move(equip)))
        return false;
    ++uidCounter;
    return true;
}

bool Inventory::addMedalForUnit(Medal::Type type, Medal::Tier tier, uint32_t grade, uint32_t onUnitUID,
                                uint32_t& uidCounter) {
    auto medal = std::make_shared<Medal>();
    if (!medal->init(Medal::Info(type, tier, grade, 0), onUnitUID, uidCounter) || !addMedal(std::move(medal)))
        return false;
    ++uidCounter;
    return true;
}

} // namespace gameAPI
