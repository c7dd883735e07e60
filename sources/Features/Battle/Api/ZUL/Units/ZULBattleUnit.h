// A unit of the ZUL grid battle: the player's units stand in their cells,
// reach the whole field and grow with their stars; enemies walk in from the
// right and fire from where they stand once past their stop position; a unit
// just moved stays idle a while. The battlefield's thread; the battlefield
// owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <cstdint>

namespace battle::api {

class ZULBattleUnit : public BattleUnit {
public:
    // The reach that puts every target on the field in range.
    static constexpr uint32_t kFieldReach = 100000;

    ZULBattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                  unsigned stars, unsigned reward);

    // Idle after a move: only the idle time runs down.
    bool update(float step) override;
    // The line of the unit's y.
    int getLine() const override;

    // Idle for the configured time after a move.
    void deactivate();
    // Health 0 without the death path (no notice, no reward); the views are
    // told the unit vanished.
    void removeFromBattle();
    // The views show the unit, with the spawn effect or without.
    void notifyShow(bool withSpawnEffect);
    // Forgets the target, which is told this unit no longer aims at it.
    void resetTarget();

    unsigned getStarsCount() const { return mStars; }
    unsigned getReward() const { return mReward; }
    float getIdleTime() const { return mIdleTime; }
    int getStopPosition() const { return mStopPosition; }

private:
    unsigned mStars;
    unsigned mReward;
    float mIdleTime = 0;
    int mStopPosition = 0;
};

} // namespace battle::api
