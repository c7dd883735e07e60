// The commanders' orders of one battle: both teams' orders and the energy
// source that fills them from the battle log. The battlefield's thread; the
// battlefield owns it, it owns both teams' orders and the energy source,
// not its listeners.
#pragma once

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrders.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersEnergy.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battle::api {

class Battlefield;
class BattleUnit;

class CommanderOrdersManager : public CommanderOrdersEnergy::Listener {
public:
    // Told when team 0's energy may have changed.
    class Listener {
    public:
        virtual void onEnergyChanged() = 0;
        virtual ~Listener() = default;
    };

    // `battleKind`: 0 KRU, 1 QOR, 2 ZUL, 3 VYX.
    CommanderOrdersManager(Battlefield* battlefield, int battleKind);
    ~CommanderOrdersManager() override;
    CommanderOrdersManager(const CommanderOrdersManager&) = delete;
    CommanderOrdersManager& operator=(const CommanderOrdersManager&) = delete;

    // Both teams' orders from scratch; team 0's pause for their show unless
    // `flag` is set, team 1's never do.
    void setInventories(std::shared_ptr<gameAPI::CommandersInventory> left,
                        std::shared_ptr<gameAPI::CommandersInventory> right, BattleUnit* leftCarrier,
                        BattleUnit* rightCarrier, bool flag);
    // The energy source follows the battle log between these.
    void start();
    void stop();
    // Automatic use of both teams.
    void update(float step);
    bool isReady(Team team, uint32_t commanderUid) const;
    bool useOrder(Team team, uint32_t commanderUid);
    bool isAutoUse() const { return mLeft.isAutoUse(); }
    // Team 1 always uses its orders itself.
    void setAutoUse(bool value);
    // 0 for an unknown commander.
    float getEnergy(Team team, uint32_t commanderUid) const;
    void setEnergy(Team team, uint32_t commanderUid, float value);
    void addOrderListener(Team team, CommanderOrders::OrderListener listener);
    void clearOrderListeners();
    void addListener(Listener* listener) { mListeners.push_back(listener); }
    void clearListeners() { mListeners.clear(); }

    void onEnergy(Team team, gameAPI::Unit::Name unitName, int kind, float amount) override;

    CommanderOrders& getOrders(Team team) { return team == Team::Left ? mLeft : mRight; }
    const CommanderOrders& getOrders(Team team) const { return team == Team::Left ? mLeft : mRight; }
    int getBattleKind() const { return mBattleKind; }

private:
    Battlefield* mBattlefield;
    int mBattleKind;
    CommanderOrders mLeft;
    CommanderOrders mRight;
    CommanderOrdersEnergy mEnergy;
    std::vector<Listener*> mListeners;
    bool mStarted = false;
};

} // namespace battle::api
