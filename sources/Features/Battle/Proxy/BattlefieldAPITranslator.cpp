#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"

#include <algorithm>

namespace battle::proxy {

BattlefieldAPITranslator::BattlefieldAPITranslator(api::Battlefield& battlefield)
    : mBattlefield(battlefield) {}

BattlefieldAPITranslator::~BattlefieldAPITranslator() {
    mAbilityTranslators.clear();
    mSquadTranslators.clear();
}

BattleEvent BattlefieldAPITranslator::_event(BattleEvent::Type type) const {
    return BattleEvent(type, 0, 0, mBattlefield.getBattleTime());
}

void BattlefieldAPITranslator::onChangeState(api::BattleState newState, api::BattleState oldState) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onChangeState(newState, oldState); });
}

void BattlefieldAPITranslator::onChangeSpeed(bool withPauseQueue, float queueSpeed) {
    _notify([&](BattlefieldTranslator::Listener& listener) {
        listener.onChangeSpeed(withPauseQueue, queueSpeed);
    });
}

void BattlefieldAPITranslator::onStartAbility(api::Ability* ability) {
    if (!ability)
        return;
    auto& translator = mAbilityTranslators.emplace_back(std::make_unique<AbilityAPITranslator>(*ability));
    ability->setListener(translator.get());
    translator->announce();
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onCreateAbility(*translator); });
}

void BattlefieldAPITranslator::onCreateUnit(api::BattleUnit& unit, int slotIndex) {
    auto& translator = mSquadTranslators.emplace_back(std::make_unique<SquadAPITranslator>(unit, slotIndex));
    unit.addListener(translator.get());
    const int32_t health = unit.getHealthPercentInt();
    const float time = mBattlefield.getBattleTime();
    const float facing = unit.getTurning().getAngle(false);
    _notify([&](BattlefieldTranslator::Listener& listener) {
        listener.onCreateSquad(*translator, health, time, facing);
    });
    translator->start();
}

void BattlefieldAPITranslator::onRemoveUnit(int uid) {
    auto it = std::find_if(mSquadTranslators.begin(), mSquadTranslators.end(),
                           [uid](const auto& translator) { return translator->getUid() == uid; });
    if (it == mSquadTranslators.end())
        return;
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onRemoveSquad(**it); });
    mSquadTranslators.erase(it);
}

void BattlefieldAPITranslator::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onBattleFinish(info, rewards); });
}

void BattlefieldAPITranslator::onUpdateUnits() {
    _notify([](BattlefieldTranslator::Listener& listener) { listener.onUpdateUnits(); });
}

void BattlefieldAPITranslator::onUnitAttack(api::BattleUnit* unit, api::BattleUnit* target) {
    const int attacker = unit ? unit->getUID() : 0;
    const int attacked = target ? target->getUID() : 0;
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onUnitAttack(attacker, attacked); });
}

void BattlefieldAPITranslator::onSetPausedByOrder(bool paused, const api::OrderPositions& positions,
                                                  float duration) {
    BattleEvent event = _event(BattleEvent::PausedByOrder);
    event.set<uint8_t>(16, paused);
    event.set<float>(20, duration);
    PositionList list;
    for (const EventPoint& point : positions)
        list.points[list.count++] = point;
    event.set(24, list);
    mBattlefield.getBattleLog().onEvent(event);
    _notify([&](BattlefieldTranslator::Listener& listener) {
        listener.onSetPausedByOrder(paused, duration, positions);
    });
}

void BattlefieldAPITranslator::onCommanderBonus(int commanderUid, float factor) {
    BattleEvent event = _event(BattleEvent::CommanderBonus);
    event.set<int32_t>(16, commanderUid);
    event.set<float>(20, factor);
    mBattlefield.getBattleLog().onEvent(event);
    _notify(
        [&](BattlefieldTranslator::Listener& listener) { listener.onCommanderBonus(commanderUid, factor); });
}

void BattlefieldAPITranslator::onOrderEvent(int first, int second, int third) {
    BattleEvent event = _event(BattleEvent::OrderEvent);
    event.set<int32_t>(16, first);
    event.set<int32_t>(20, second);
    event.set<int32_t>(24, third);
    mBattlefield.getBattleLog().onEvent(event);
}

void BattlefieldAPITranslator::zul_onMerge(unsigned int cell) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.zul_onMerge(cell); });
}

void BattlefieldAPITranslator::zul_onUnitChanged(int uid) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.zul_onUnitChanged(uid); });
}

void BattlefieldAPITranslator::zul_onCellFilled(int cell, const gameAPI::EquippedUnitWithState&) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.zul_onCellFilled(cell); });
}

void BattlefieldAPITranslator::zul_onCellPlaced(int) {
    _notify([](BattlefieldTranslator::Listener& listener) { listener.zul_onCellsRefresh(); });
}

void BattlefieldAPITranslator::zul_onCellsSwapped(int cell, int otherCell) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.zul_onCellsSwapped(cell, otherCell); });
}

void BattlefieldAPITranslator::onUnitInSlotAdded(const void* slotData) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onUnitInSlotAdded(slotData); });
}

void BattlefieldAPITranslator::onUnitInSlotRemoved(const void* slotData) {
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.onUnitInSlotRemoved(slotData); });
}

void BattlefieldAPITranslator::vyx_onPoint(int value, const EventPoint* point) {
    const EventPoint copy = point ? *point : EventPoint{};
    _notify([&](BattlefieldTranslator::Listener& listener) { listener.vyx_onPoint(value, copy); });
}

} // namespace battle::proxy
