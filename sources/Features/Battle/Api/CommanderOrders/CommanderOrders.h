// The orders one team's commanders lend it: each commander's order ability
// with its energy, which what the team's units do fills; a full order picks
// its targets, acts, may stop the battle logic for a show, and starts
// empty again. The battlefield's thread; the orders own their abilities,
// not the battlefield or the carrier unit.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Features/Battle/Api/Abilities/SimpleAbility.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace battle::api {

class Battlefield;
class BattleUnit;

class CommanderOrders {
public:
    // 0 the order is used, 1 the battle stops for its show (with the
    // places it hits), 2 the show is over.
    enum class OrderState : int { Used = 0, Show = 1, ShowOver = 2 };
    using Positions = Ability::Positions;
    using OrderListener = std::function<void(OrderState, const gameAPI::Commander*, const Positions*)>;
    static constexpr float kAutoUsePeriod = 0.3f;

    // One commander's order.
    struct OrderInfo {
        gameAPI::Commander commander;
        float energy = 0;
        std::unique_ptr<Ability> ability;
    };

    explicit CommanderOrders(Battlefield* battlefield);
    ~CommanderOrders();
    CommanderOrders(const CommanderOrders&) = delete;
    CommanderOrders& operator=(const CommanderOrders&) = delete;

    // One order per commander of the inventory, its ability on `carrier`.
    void setup(Team team, const gameAPI::CommandersInventory& commanders, BattleUnit* carrier,
               bool pausesForShow);
    void clear();
    // Energy a unit of the team earned, shared out to every order.
    void onEnergy(gameAPI::Unit::Name unitName, int kind, float amount);
    void addEnergy(OrderInfo& info, int kind, float amount);
    // 1 - energy / 100; 1 for an unknown commander.
    float getReadiness(uint32_t commanderUid) const;
    bool isReady(uint32_t commanderUid) const;
    // False when not ready or with nothing to aim at; the energy then stays.
    bool useOrder(uint32_t commanderUid);
    // At most one automatic use per 0.3 s.
    void update(float step);

    float getEnergy(uint32_t commanderUid) const;
    void setEnergy(uint32_t commanderUid, float energy);
    bool isAutoUse() const { return mAutoUse; }
    void setAutoUse(bool autoUse) { mAutoUse = autoUse; }
    void addOrderListener(OrderListener listener) { mOrderListeners.push_back(std::move(listener)); }
    void clearOrderListeners() { mOrderListeners.clear(); }
    bool pausesForShow() const { return mPausesForShow; }
    const SimpleArray<OrderInfo*, 4>& getInfos() const { return mInfos; }

    // The targets of an order of `type` for `team` and the coefficients an
    // order that fell back to another unit type gets.
    Ability::Targets _selectTargets(gameAPI::AbilityType type, Team team, AbilityCoefs& coefs);
    bool _applyCommanderOrder(const Ability::Targets& targets, const AbilityCoefs& coefs,
                              uint32_t commanderUid, float showDelay, Team team, bool pausesForShow);

private:
    OrderInfo* _find(uint32_t commanderUid) const;
    void _notifyOrder(OrderState state, const gameAPI::Commander* commander, const Positions* positions);
    void _notifyBonus(const OrderInfo& info);

    Team mTeam = Team::Both;
    Battlefield* mBattlefield;
    bool mAutoUse = false;
    SimpleArray<OrderInfo*, 4> mInfos;
    float mAutoUseTimer = 0;
    std::vector<OrderListener> mOrderListeners;
    std::shared_ptr<Timer> mShowTimer;
    bool mPausesForShow = false;
    Masked<float> mTypeBonus = 0.0f;
    Masked<float> mFactionBonus = 0.0f;
    std::array<AbilityCoefs, 3> mTypeModificators{};
    std::array<float, 3> mIncomeHitCoefs{1, 1, 1};
    std::array<float, 3> mOutcomeHitCoefs{1, 1, 1};
};

} // namespace battle::api
