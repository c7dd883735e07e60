#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"

#include "sources/Features/Battle/Api/Battlefield.h"

namespace battle::api {

CommanderOrdersManager::CommanderOrdersManager(Battlefield* battlefield, int battleKind)
    : mBattlefield(battlefield), mBattleKind(battleKind), mLeft(battlefield), mRight(battlefield),
      mEnergy(battlefield, battleKind) {}

CommanderOrdersManager::~CommanderOrdersManager() {
    stop();
}

void CommanderOrdersManager::setInventories(std::shared_ptr<gameAPI::CommandersInventory> left,
                                            std::shared_ptr<gameAPI::CommandersInventory> right,
                                            BattleUnit* leftCarrier, BattleUnit* rightCarrier, bool flag) {
    mLeft.clear();
    mRight.clear();
    if (left)
        mLeft.setup(Team::Left, *left, leftCarrier, !flag);
    if (right)
        mRight.setup(Team::Right, *right, rightCarrier, false);
}

void CommanderOrdersManager::start() {
    if (mStarted || !mBattlefield)
        return;
    mStarted = true;
    mBattlefield->getBattleLog().addListener(&mEnergy);
    mEnergy.addListener(this);
}

void CommanderOrdersManager::stop() {
    if (!mStarted)
        return;
    mStarted = false;
    mEnergy.clearListeners();
    mBattlefield->getBattleLog().removeListener(&mEnergy);
}

void CommanderOrdersManager::update(float step) {
    mLeft.update(step);
    mRight.update(step);
}

bool CommanderOrdersManager::isReady(Team team, uint32_t commanderUid) const {
    return getOrders(team).isReady(commanderUid);
}

bool CommanderOrdersManager::useOrder(Team team, uint32_t commanderUid) {
    return getOrders(team).useOrder(commanderUid);
}

void CommanderOrdersManager::setAutoUse(bool value) {
    mLeft.setAutoUse(value);
    mRight.setAutoUse(true);
}

float CommanderOrdersManager::getEnergy(Team team, uint32_t commanderUid) const {
    return getOrders(team).getEnergy(commanderUid);
}

void CommanderOrdersManager::setEnergy(Team team, uint32_t commanderUid, float value) {
    getOrders(team).setEnergy(commanderUid, value);
}

void CommanderOrdersManager::addOrderListener(Team team, CommanderOrders::OrderListener listener) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    getOrders(team).addOrderListener(std::move(listener));
}

void CommanderOrdersManager::clearOrderListeners() {
    mLeft.clearOrderListeners();
    mRight.clearOrderListeners();
}

void CommanderOrdersManager::onEnergy(Team team, gameAPI::Unit::Name unitName, int kind, float amount) {
    getOrders(team).onEnergy(unitName, kind, amount);
    if (team != Team::Left)
        return;
    for (Listener* listener : mListeners)
        listener->onEnergyChanged();
}

} // namespace battle::api
