// The facing of a unit's two weapons: each turns towards its aim at a fixed
// angular speed, a change of direction sector restarts its attack-prepare
// wait, and a weapon is aimed once it faces its aim and the wait is over.
// Angles in degrees: 270 faces greater x, 90 smaller x. The battle thread; a
// plain value.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

class TurningState {
public:
    // Facing the enemy's side; speed and prepare time of the type from the
    // battle config.
    TurningState(gameAPI::Unit::Type type, Team team);

    void setAim(float angle);
    // Turns both weapons one step; true when an angle changed.
    bool turn(bool secondWeapon, float step);
    // The same, and a change of sector restarts the weapon's prepare wait.
    bool turnAndCheckSector(bool secondWeapon, float step);
    bool isAimed(bool secondWeapon) const;
    float remainingTurn(bool secondWeapon) const;

    float getAngle(bool secondWeapon) const { return secondWeapon ? mSecondAngle : mAngle; }
    float getAimAngle(bool secondWeapon) const { return secondWeapon ? mSecondAimAngle : mAimAngle; }
    float getAngleSpeed() const { return mAngleSpeed; }
    float getAttackPrepareTime() const { return mAttackPrepareTime; }

    // 1..7 cover [0, 180], 8..14 (180, 360].
    static int sectorOf(float angle);
    // The aim from a unit to a point `dx`, `dy` away, in [0, 360).
    static float aimAngle(float dx, float dy);

private:
    bool faces(bool secondWeapon) const;

    float mAngle;
    float mPrepareTimer = 0;
    float mSecondAngle;
    float mSecondPrepareTimer = 0;
    float mAimAngle;
    float mSecondAimAngle;
    float mAngleSpeed = 0;
    float mAttackPrepareTime = 0;
};

} // namespace battle::api
