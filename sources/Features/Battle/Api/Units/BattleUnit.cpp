#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>
#include <cstdio>

namespace battle::api {

BattleUnit::BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record)
    : mBattlefield(battlefield), mUid(battlefield ? battlefield->takeUnitId() : 0), mTeam(team),
      mRecord(record), mParamsLogic(this, team, record.getUnit()), mHealth(float(record.getState().health)),
      mType(record.getUnit().isValid() ? gameAPI::Unit::getTypeByName(record.getUnit().getName())
                                       : gameAPI::Unit::Type::Infantry),
      mTurning(mType, team) {
    mTargetFinder->init(this, &mParamsLogic, gameAPI::Unit::Type::Tank, gameAPI::Unit::Type::Artillery,
                        false);
    _addAuras();
    mParamsLogic.recompute();
}

void BattleUnit::_addAuras() {
    const gameAPI::Unit& unit = getUnit();
    if (!unit.isValid())
        return;
    for (uint32_t slot = 1; slot <= 3; ++slot) {
        const uint32_t level = gameAPI::Unit::getAbilityLevel(unit.getLevel(), slot);
        if (level == 0 || !gameAPI::Unit::isAuraAbility(unit.getName(), slot))
            continue;
        const gameAPI::Unit::AuraType type = gameAPI::Unit::getAuraType(unit.getName(), slot);
        Aura aura;
        if (type.attributeType != gameAPI::Unit::Attribute::Num && aura.init(type, int32_t(level)))
            mAuras.add(aura);
    }
}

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

bool BattleUnit::isHQGun() const {
    const gameAPI::Unit::Name name = getUnit().getName();
    return name == gameAPI::Unit::Name::HqSniper || name == gameAPI::Unit::Name::HqMachinegun;
}

void BattleUnit::setTarget(BattleUnit* target) {
    if (target == mTarget)
        return;
    if (mTarget)
        mTarget->getTargetFinder().removeAttacker(this);
    mTarget = target;
    if (mTarget)
        mTarget->getTargetFinder().addAttacker(this);
}

std::string BattleUnit::getDescription() const {
    const gameAPI::Unit& unit = getUnit();
    const char* name = unit.isValid() ? gameAPI::Unit::nameToString(unit.getName()) : "";
    const char* tier =
        unit.getTier() < gameAPI::Unit::Tier::Num ? gameAPI::Unit::tierToString(unit.getTier()) : "";
    char text[256];
    std::snprintf(text, sizeof(text), "%s, UID: %d, name: %s, tier: %s, level: %d, serverUID: %d",
                  mParamsLogic.getDescription().c_str(), mUid, name ? name : "", tier ? tier : "",
                  int(unit.getLevel()), int(unit.getUID()));
    return text;
}

void BattleUnit::addModifier(const ActionParams& params, ModifierType type, float duration, float value) {
    const std::string description = getDescription();
    if (!TOLMAR_SOFT_ASSERT_MSG(!isDead(), "%s", description.c_str()))
        return;
    if (mBattlefield && mBattlefield->isFinished())
        return;
    mParamsLogic.addModifier(params, type, duration, value, mBattlefield ? mBattlefield->getBattleTime() : 0);
}

void BattleUnit::changeHealthPercent(int kind, const ActionParams& source, float delta) {
    if (delta >= 0 && mParamsLogic.getParams().mHealBlocked)
        return;
    if (isDead())
        return;
    mHealth = std::min(100.0f, std::max(0.0f, mHealth + delta));
    const float hp = delta * getMaxHealth() / 100;
    for (Listener* listener : mListeners)
        listener->onHealthChanged(kind, &source, hp);
}

void BattleUnit::heal(int kind, const ActionParams& source, float hp) {
    const float maxHealth = getMaxHealth();
    if (maxHealth > 0)
        changeHealthPercent(kind, source, hp * 100 / maxHealth);
}

void BattleUnit::receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                               bool ignoreArmor, float damage) {
    if (isDead())
        return;
    mParamsLogic.onDamaged(kind);
    const Params& params = mParamsLogic.getParams();
    if (params.mIncomingDamageIncrease > 0)
        damage += damage * params.mIncomingDamageIncrease / 100;
    if ((kind == 0 || kind == 1) && !ignoreArmor) {
        const float kept = 1 - ParamsLogic::armorReduction(float(params.mArmor));
        damage = kept > 0 ? damage * kept : 0;
    }
    const std::string description = getDescription();
    if (!TOLMAR_SOFT_ASSERT_MSG(params.mInitialHealth > .0f, "%s", description.c_str()))
        return;
    mHealth = std::max(0.0f, mHealth - damage / float(params.mInitialHealth) * 100);
    if (isDead()) {
        mKiller = source ? source->caster : nullptr;
        const int killerUid = mKiller && mKiller->getUnit().isValid() ? mKiller->getUID() : 0;
        for (Listener* listener : mListeners)
            listener->onDeath(getTeam(), getUnit().getName(), killerUid);
    }
    for (Listener* listener : mListeners)
        listener->onDamage(kind, crit, source, second, extra, damage);
    if (mBattlefield)
        mBattlefield->onChangeHP(*this);
}

void BattleUnit::onTeamSwitched() {
    for (Listener* listener : mListeners)
        listener->onTeamChanged();
}

void BattleUnit::notifyModifiersChanged(const ModifierGroups& groups) {
    for (Listener* listener : mListeners)
        listener->onModifiersChanged(groups);
}

} // namespace battle::api
