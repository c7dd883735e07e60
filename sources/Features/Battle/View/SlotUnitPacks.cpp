#include "sources/Features/Battle/View/SlotUnitPacks.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/RecordSlots.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <algorithm>

namespace battle::view {

SlotUnitPacks::~SlotUnitPacks() {
    PacksManager* packs = PacksManager::find();
    if (!packs || mUnitInSlotInfos.empty())
        return;
    for (const UnitInSlotInfo& info : mUnitInSlotInfos)
        packs->unwantPacks(info.packs);
    packs->requestApply();
}

void SlotUnitPacks::add(const gameAPI::Unit* unit) {
    if (!unit)
        return;
    UnitInSlotInfo info{unit, getUnitPacks(*unit)};
    PacksManager* packs = PacksManager::find();
    if (packs)
        packs->wantPacks(info.packs);
    // A unit changed in place (the re-rolled hero) is announced again: its
    // earlier records take its packs now, and let go of the old ones after
    // the new are wanted, so packs both share stay loaded.
    for (UnitInSlotInfo& earlier : mUnitInSlotInfos) {
        if (earlier.unit != unit || earlier.packs == info.packs)
            continue;
        if (packs) {
            packs->wantPacks(info.packs);
            packs->unwantPacks(earlier.packs);
        }
        earlier.packs = info.packs;
    }
    if (packs)
        packs->requestApply();
    mUnitInSlotInfos.push_back(std::move(info));
}

void SlotUnitPacks::remove(const gameAPI::Unit* unit) {
    const auto it = std::find_if(mUnitInSlotInfos.begin(), mUnitInSlotInfos.end(),
                                 [&](const UnitInSlotInfo& info) { return info.unit == unit; });
    if (!VANTOR_CHECK(it != mUnitInSlotInfos.end()))
        return;
    if (PacksManager* packs = PacksManager::find()) {
        packs->unwantPacks(it->packs);
        packs->requestApply();
    }
    mUnitInSlotInfos.erase(it);
}

const SlotUnitPacks::UnitInSlotInfo*
SlotUnitPacks::find(gameAPI::Unit::Name name, std::optional<unsigned> level, bool reportMissing) const {
    const auto it =
        std::find_if(mUnitInSlotInfos.begin(), mUnitInSlotInfos.end(), [&](const UnitInSlotInfo& info) {
            return info.unit->getName() == name && (!level || info.unit->getLevel() == *level);
        });
    if (it != mUnitInSlotInfos.end())
        return &*it;
    if (reportMissing)
        TOLMAR_SOFT_ASSERT(it != mUnitInSlotInfos.end());
    return nullptr;
}

bool SlotUnitPacks::areSlotUnitsLoaded(int battleKind) const {
    // A page tearing down may ask after its battlefield went.
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (!battlefield || battlefield->getBattleKind() != battleKind || !battlefield->getUnitSlots())
        return false;
    for (const Team team : {Team::Left, Team::Right}) {
        for (const api::BattleUnitSlot& slot : battlefield->getUnitSlots()->getSlots(team)) {
            const gameAPI::Unit* unit = api::RecordSlots::unitIn(slot);
            if (unit && !isUnitLoaded(unit))
                return false;
        }
    }
    return true;
}

bool SlotUnitPacks::isUnitLoaded(const gameAPI::Unit* unit) const {
    const auto it = std::find_if(mUnitInSlotInfos.begin(), mUnitInSlotInfos.end(),
                                 [&](const UnitInSlotInfo& info) { return info.unit == unit; });
    if (!VANTOR_CHECK(it != mUnitInSlotInfos.end()))
        return false;
    PacksManager* packs = PacksManager::find();
    return !packs || packs->isPacksLoaded(it->packs);
}

std::vector<String> SlotUnitPacks::getUnitPacks(const gameAPI::Unit& unit) {
    std::vector<gameAPI::AbilityType> medals;
    for (const std::weak_ptr<gameAPI::Medal>& worn : unit.getMedals())
        if (const std::shared_ptr<gameAPI::Medal> medal = worn.lock())
            medals.push_back(medal->getAbility());
    return SquadView::getPacks(unit.getName(), unit.getLevel(), true, false, &medals);
}

} // namespace battle::view
