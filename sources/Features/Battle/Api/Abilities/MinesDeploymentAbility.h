// The mines order: it lays its mines over a grid of cells in a stretch of
// the road, and each mine goes off once under the first enemy that comes
// near. The battle thread; the commander orders own the ability, each mine
// owns itself while it lies.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

class MinesDeploymentAbility : public BaseAbility {
public:
    // One mine in the battle logic queue; deleted once it went off.
    class Mine : public Vary {
    public:
        Mine(MinesDeploymentAbility& ability, int uid, EventPoint position, Team team, float armingTime);
        bool update(float step) override;
        void onRemoveFromVary() override { delete this; }

    private:
        MinesDeploymentAbility* mAbility;
        int mUid;
        EventPoint mPosition;
        Team mTeam;
        float mArmingTime;
    };

    using BaseAbility::BaseAbility;

    bool init() override;
    // Lays the mines for `team`; the order marks no places.
    void deploy(Team team, bool pausesForShow, Positions& positions);

private:
    float mAreaBegin = 0;
    float mAreaEnd = 0;
    int mBombCount = 0;
    int mGridY = 0;
    float mDamage = 0;
    float mDetonationRadius2 = 0;
    float mDamageRadius2 = 0;
};

} // namespace battle::api
