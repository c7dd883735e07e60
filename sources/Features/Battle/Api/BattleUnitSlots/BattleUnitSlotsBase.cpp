#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>

namespace battle::api {
namespace {
constexpr int kBattleConfig = 10;

std::vector<BattleUnitSlot>& noSlots() {
    static std::vector<BattleUnitSlot> none;
    none.clear();
    return none;
}
} // namespace

std::vector<BattleUnitSlot>& BattleUnitSlotsBase::getSlots(Team team) {
    if (team == Team::Left)
        return mSlotsLeft;
    if (team == Team::Right)
        return mSlotsRight;
    return noSlots();
}

const std::vector<BattleUnitSlot>& BattleUnitSlotsBase::getSlots(Team team) const {
    return const_cast<BattleUnitSlotsBase*>(this)->getSlots(team);
}

BattleUnitSlot* BattleUnitSlotsBase::findSlot(Team team, int index) {
    std::vector<BattleUnitSlot>& slots = getSlots(team);
    const auto it =
        std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot.index == index; });
    return it == slots.end() ? nullptr : &*it;
}

bool BattleUnitSlotsBase::hasBattleUnits(Team team) const {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const auto& slots = getSlots(team);
    return std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.getBattleUnit(); });
}

bool BattleUnitSlotsBase::isFull(Team team) const {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const auto& slots = getSlots(team);
    return !slots.empty() &&
           std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.getBattleUnit(); });
}

void BattleUnitSlotsBase::_createSlots() {
    const BattleContext* context = mBattlefield ? mBattlefield->getContext() : nullptr;
    const float roadLength = float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
    const plist::Elem points =
        plist::Elem(config::getNum() > kBattleConfig ? config::get(kBattleConfig) : nullptr)
            .getElem("slots_left");
    for (Team team : {Team::Left, Team::Right}) {
        std::vector<BattleUnitSlot>& slots = getSlots(team);
        slots.clear();
        const unsigned count = points.getNumElems();
        for (unsigned j = 0; j < count; ++j) {
            const plist::Elem point = points.getElemAt(j);
            const auto x = float(point.getElem("x").getInt(0));
            const auto y = float(point.getElem("y").getInt(0));
            slots.emplace_back(int32_t(j + 1), team == Team::Right ? roadLength - x : x, y, team);
        }
    }
}

} // namespace battle::api
