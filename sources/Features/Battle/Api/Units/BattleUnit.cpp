#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>

namespace battle::api {

BattleUnit::BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record)
    : mBattlefield(battlefield), mUid(battlefield ? battlefield->takeUnitId() : 0), mTeam(team),
      mCurrentTeam(team), mRecord(record), mHealth(float(record.getState().health)) {}

void BattleUnit::setHealth(float health) {
    mHealth = health;
    if (mBattlefield)
        mBattlefield->onChangeHP(*this);
}

void BattleUnit::setPosition(float x, float y) {
    mX = x;
    mY = y;
    record("setPosition " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void BattleUnit::addListener(Listener* listener) {
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void BattleUnit::removeListener(Listener* listener) {
    std::erase(mListeners, listener);
}

void BattleUnit::onUnitChanged(const BattleUnit& unit) {
    record("onUnitChanged " + std::to_string(unit.getUID()));
}

void BattleUnit::removeAurasOf(const BattleUnit& unit) {
    record("removeAurasOf " + std::to_string(unit.getUID()));
}

void BattleUnit::notifyBattleStateChanged(BattleState newState, BattleState oldState) {
    record("notifyBattleStateChanged " + std::to_string(int(newState)) + " " + std::to_string(int(oldState)));
}

} // namespace battle::api
