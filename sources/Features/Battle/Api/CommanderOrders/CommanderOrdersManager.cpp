#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {
namespace {

std::string commanderUids(const gameAPI::CommandersInventory& inventory) {
    std::string text = "[";
    for (const auto& commander : inventory.getCommanders())
        text += (text.size() > 1 ? " " : "") + std::to_string(commander->getUID());
    return text + "]";
}

} // namespace

void CommanderOrdersManager::setInventories(std::shared_ptr<gameAPI::CommandersInventory> left,
                                            std::shared_ptr<gameAPI::CommandersInventory> right,
                                            BattleUnit* leftCarrier, BattleUnit* rightCarrier, bool flag) {
    mCalls.push_back("setInventories " + commanderUids(*left) + " " + commanderUids(*right) + " " +
                     std::to_string(leftCarrier->getUID()) + " " + std::to_string(rightCarrier->getUID()) +
                     (flag ? " 1" : " 0"));
}

void CommanderOrdersManager::applyCommanderBonus(Team team, uint32_t commanderUid, float percent) {
    mCalls.push_back("applyCommanderBonus " + std::to_string(int(team)) + " " + std::to_string(commanderUid) +
                     " " + std::to_string(percent));
}

float CommanderOrdersManager::getCommanderValue(uint32_t) const {
    return 0;
}

void CommanderOrdersManager::shutdown() {
    mCalls.push_back("shutdown");
}

} // namespace battle::api
