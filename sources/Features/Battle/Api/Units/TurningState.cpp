#include "sources/Features/Battle/Api/Units/TurningState.h"

#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace battle::api {
namespace {

constexpr unsigned kBattleConfig = 10;

float wrapped(float angle) {
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

// One weapon's angle one step towards its aim, the shorter way round.
bool turnTowards(float& angle, float aim, float speed, float step) {
    if (std::fabs(aim - angle) < 0.001f)
        return false;
    const float up = wrapped(aim - angle);
    const float distance = up < 180.0f ? up : 360.0f - up;
    const float move = speed * step;
    if (speed == 0 || move >= distance)
        angle = aim;
    else
        angle += up < 180.0f ? move : -move;
    if (angle > 360.0f || angle < 0)
        angle = wrapped(angle);
    return true;
}

} // namespace

TurningState::TurningState(gameAPI::Unit::Type type, Team team) {
    mAngle = mSecondAngle = mAimAngle = mSecondAimAngle = team == Team::Right ? 90.0f : 270.0f;
    if (!gameAPI::Unit::isValidType(type))
        return;
    const std::string typeName = gameAPI::Unit::typeToString(type);
    const plist::Elem battle = remoteConfig(kBattleConfig);
    mAngleSpeed = battle.getElem("angle_speed").getElem(typeName.c_str()).getFloat(0);
    mAttackPrepareTime = battle.getElem("attack_prepare_time").getElem(typeName.c_str()).getFloat(0);
}

void TurningState::setAim(float angle) {
    mAimAngle = mSecondAimAngle = angle;
}

bool TurningState::faces(bool secondWeapon) const {
    return std::fabs(getAimAngle(secondWeapon) - getAngle(secondWeapon)) < 0.001f;
}

bool TurningState::turn(bool secondWeapon, float step) {
    if (isAimed(secondWeapon))
        return false;
    const bool first = turnTowards(mAngle, mAimAngle, mAngleSpeed, step);
    const bool second = turnTowards(mSecondAngle, mSecondAimAngle, mAngleSpeed, step);
    mPrepareTimer -= step;
    mSecondPrepareTimer -= step;
    return first || second;
}

bool TurningState::turnAndCheckSector(bool secondWeapon, float step) {
    const bool facedBefore = faces(secondWeapon);
    const int sectorBefore = sectorOf(getAngle(secondWeapon));
    const bool changed = turn(secondWeapon, step);
    if (!facedBefore && sectorOf(getAngle(secondWeapon)) != sectorBefore)
        (secondWeapon ? mSecondPrepareTimer : mPrepareTimer) = mAttackPrepareTime;
    return changed;
}

bool TurningState::isAimed(bool secondWeapon) const {
    return faces(secondWeapon) && (secondWeapon ? mSecondPrepareTimer : mPrepareTimer) <= 0;
}

float TurningState::remainingTurn(bool secondWeapon) const {
    return std::fabs(getAimAngle(secondWeapon) - getAngle(secondWeapon));
}

int TurningState::sectorOf(float a) {
    if (a <= 180.0f)
        return 1 + std::min(6, std::max(0, clampedTrunc<int>(a / 180.0f * 7.0f)));
    return 14 - std::min(6, std::max(0, clampedTrunc<int>((360.0f - a) / 180.0f * 7.0f)));
}

float TurningState::aimAngle(float dx, float dy) {
    return wrapped(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> - 90.0f);
}

} // namespace battle::api
