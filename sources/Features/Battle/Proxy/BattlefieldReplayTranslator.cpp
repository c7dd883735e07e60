#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/BattleContext.h"

#include <algorithm>
#include <cmath>

namespace battle::proxy {
namespace {

// A squad's stored health as the views take it: 0 only when none is left,
// else whole and within 1..100.
int32_t healthPercent(double health) {
    if (!(health > 0))
        return 0;
    return int32_t(std::clamp(std::floor(health), 1.0, 100.0));
}

} // namespace

void BattlefieldReplayTranslator::reset() {
    mAbilityTranslators.clear();
    mSquadTranslators.clear();
    mListeners.clear();
}

void BattlefieldReplayTranslator::createSquads(const Slots& attackSlots, const Slots& defenseSlots,
                                               api::BattleContext* context) {
    _notify([](BattlefieldTranslator::Listener& listener) {
        listener.onChangeState(api::BattleState::Inited, api::BattleState::None);
    });
    api::BattleContext& source = context ? *context : *api::BattleContext::get();
    _createTeam(Team::Left, attackSlots, source);
    _createTeam(Team::Right, defenseSlots, source);
}

void BattlefieldReplayTranslator::_createTeam(Team team, const Slots& teamSlots,
                                              api::BattleContext& context) {
    const gameAPI::Squad& squad = context.getSquad(team);
    for (const auto& [slotIndex, unitId] : squad.getFormation().getUnits()) {
        if (!TOLMAR_SOFT_ASSERT(slotIndex - 1 < teamSlots.size()))
            continue;
        auto it = std::find_if(squad.equippedUnits().begin(), squad.equippedUnits().end(),
                               [id = unitId](const auto& record) { return record.getUnit().getUID() == id; });
        if (!TOLMAR_SOFT_ASSERT(it != squad.equippedUnits().end()))
            continue;
        const gameAPI::Unit& unit = it->getUnit();
        auto translator = std::make_unique<SquadReplayTranslator>(int(unitId), int(team), int(unit.getName()),
                                                                  int(unit.getTier()), int(unit.getLevel()),
                                                                  std::vector<gameAPI::AbilityType>{});
        SquadReplayTranslator& squadTranslator = *translator;
        if (!_addSquad(std::move(translator), healthPercent(it->getState().health), 0, 0))
            continue;
        const api::BattleUnitSlot& slot = teamSlots[slotIndex - 1];
        BattleEvent position(BattleEvent::UnitMove, int32_t(unitId), int32_t(unitId), 0);
        position.set<float>(16, slot.x);
        position.set<float>(20, slot.y);
        position.set<uint8_t>(24, 1);
        squadTranslator.passEvent(position);
    }
}

bool BattlefieldReplayTranslator::_addSquad(std::unique_ptr<SquadReplayTranslator> squad, int32_t health,
                                            float time, float facing) {
    if (!TOLMAR_SOFT_ASSERT(mSquadTranslators.size() < kMaxSquads) ||
        !TOLMAR_SOFT_ASSERT(mSquadTranslators.count(squad->getUid()) == 0))
        return false;
    SquadReplayTranslator& kept = *(mSquadTranslators[squad->getUid()] = std::move(squad));
    _notify([&](BattlefieldTranslator::Listener& listener) {
        listener.onCreateSquad(kept, health, time, facing);
    });
    return true;
}

void BattlefieldReplayTranslator::onBattleEvent(const BattleEvent& event) {
    switch (event.type) {
    case BattleEvent::UnitAura:
    case BattleEvent::TeamPower:
    case BattleEvent::CommanderBonus:
    case BattleEvent::OrderEvent:
    case BattleEvent::OrderEnergyGain:
    case BattleEvent::OrderApplied:
    case BattleEvent::OrderKill:
        return;
    case BattleEvent::AbilityCreated: {
        const auto uid = uint32_t(event.firstId);
        if (!TOLMAR_SOFT_ASSERT(mAbilityTranslators.size() < kMaxAbilities) ||
            !TOLMAR_SOFT_ASSERT(mAbilityTranslators.count(uid) == 0))
            return;
        auto& translator = mAbilityTranslators[uid] =
            std::make_unique<AbilityReplayTranslator>(gameAPI::AbilityType(event.get<int32_t>(16)), uid);
        _notify([&](BattlefieldTranslator::Listener& listener) { listener.onCreateAbility(*translator); });
        return;
    }
    case BattleEvent::PausedByOrder: {
        const PositionList list = event.get<PositionList>(24);
        Points points;
        for (int32_t i = 0; i < std::clamp(list.count, 0, int32_t(Points::capacity())); ++i)
            points.add(list.points[i]);
        const bool paused = event.get<uint8_t>(16) != 0;
        const float duration = event.get<float>(20);
        _notify([&](BattlefieldTranslator::Listener& listener) {
            listener.onSetPausedByOrder(paused, duration, points);
        });
        return;
    }
    case BattleEvent::UnitCreated:
        _addSquad(std::make_unique<SquadReplayTranslator>(
                      event.firstId, event.get<int32_t>(16), event.get<int32_t>(24), event.get<int32_t>(28),
                      event.get<int32_t>(32), std::vector<gameAPI::AbilityType>{}),
                  event.get<int32_t>(36), event.time, event.get<float>(40));
        return;
    default:
        break;
    }
    if (event.type >= BattleEvent::AbilityStartWithDuration && event.type <= BattleEvent::MineExplosion) {
        auto it = mAbilityTranslators.find(uint32_t(event.firstId));
        if (TOLMAR_SOFT_ASSERT(it != mAbilityTranslators.end()))
            it->second->passEvent(event);
        return;
    }
    auto it = mSquadTranslators.find(event.firstId);
    if (TOLMAR_SOFT_ASSERT(it != mSquadTranslators.end()))
        it->second->passEvent(event);
}

} // namespace battle::proxy
