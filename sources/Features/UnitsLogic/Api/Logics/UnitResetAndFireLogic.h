// The units' reset-and-fire logic: a unit back to level 1 for gold, or out of
// the army for unit tokens, each handing back what its levels cost and what
// it wore. What is handed back also gathers in one process-wide returned
// reward until a popup takes it. Main thread only; owned by the units feature.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <vector>

namespace units_logic::api {

class UnitResetAndFireLogic {
public:
    // The unit exists, is unlocked, above level 1, and the reset price is covered.
    bool canReset(uint32_t uid) const;
    // Refunds the unit, charges the price and sets level 1; refused after a
    // report when canReset is false.
    void reset(uint32_t uid);
    // "reset_unit_cost" gold.
    static gameAPI::Resources getResetCost();
    // The level refund, then the worn equipment and medals; empty for an unknown unit.
    gameAPI::Reward getResetReward(uint32_t uid) const;

    // The unit exists and is unlocked.
    bool canFire(uint32_t uid) const;
    void fire(uint32_t uid);
    // Fires the listed owned units below the lowest risable tier; whether any
    // such unit was listed.
    bool fireUnits(const std::vector<uint32_t>& uids);
    // The firing tokens, then what a reset gives back.
    gameAPI::Reward getFireReward(uint32_t uid) const;

    // What levels 2 .. level cost.
    static gameAPI::Reward getLevelsRefund(uint32_t level);
    gameAPI::Reward getEquipsReward(uint32_t uid) const;
    gameAPI::Reward getMedalsReward(uint32_t uid) const;
    // "unit_tokens_for_firing" unit tokens.
    static gameAPI::Reward getFiringTokensReward();

    // A copy of everything handed back since the last call; empties it.
    static gameAPI::Reward takeReturnedReward();

    // Hands back the unit's reset reward: into the returned reward, its
    // pieces and medals off into the inventory, its resources credited up
    // to their limits.
    void _refundUnit(uint32_t uid);

private:
    bool fireOne(uint32_t uid);
};

} // namespace units_logic::api
