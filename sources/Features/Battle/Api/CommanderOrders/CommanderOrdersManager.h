// The commanders' orders of one battle. Least form: what the battlefield
// hands it (both teams' commanders and ability carriers, commander bonuses,
// shut-down) recorded as lines of text, and the value it reports per
// commander for the finish record. The battlefield's thread; the battlefield
// owns it, and it shares the inventories it is given.
#pragma once

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace battle::api {

class Battlefield;
class BattleUnit;

class CommanderOrdersManager {
public:
    // `battleKind`: 0 KRU, 1 QOR, 2 ZUL, 3 VYX.
    CommanderOrdersManager(Battlefield*, int battleKind) : mBattleKind(battleKind) {}

    void setInventories(std::shared_ptr<gameAPI::CommandersInventory> left,
                        std::shared_ptr<gameAPI::CommandersInventory> right, BattleUnit* leftCarrier,
                        BattleUnit* rightCarrier, bool flag);
    void applyCommanderBonus(Team team, uint32_t commanderUid, float percent);
    // What the finish record keeps for a commander.
    float getCommanderValue(uint32_t commanderUid) const;
    void shutdown();

    int getBattleKind() const { return mBattleKind; }
    const std::vector<std::string>& calls() const { return mCalls; }

private:
    int mBattleKind;
    std::vector<std::string> mCalls;
};

} // namespace battle::api
