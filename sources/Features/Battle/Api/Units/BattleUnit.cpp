#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    _addAbilities();
    if (getUnit().isValid())
        mPower = getUnit().getPower();
    if (const std::vector<gameAPI::Gain>* gains = _gains()) {
        if (mParamsLogic.applyGains(*gains))
            _addGainedAbilities(*gains);
    }
    mParamsLogic.recompute();
    if (!getUnit().isValid() || !mBattlefield)
        return;
    const Params& params = mParamsLogic.getParams();
    const uint32_t distMin = params.mDistMin;
    const uint32_t distMax = params.mDistMax;
    Random& random = mBattlefield->getRandom();
    mAttackDistance = TOLMAR_SOFT_ASSERT_MSG(distMax >= distMin, "%s", getDescription().c_str())
                          ? uint32_t(random.randomInt(int(distMin), int(distMax)))
                          : distMin;
    mStartDelay = random.randomFloat(0.1f, 0.3f);
    const bool res = mBattlefield->addVary(this, Battlefield::kBattleQueue);
    TOLMAR_SOFT_ASSERT_MSG(res, "%s", getDescription().c_str());
}

BattleUnit::BattleUnit(Battlefield* battlefield, Team team)
    : mBattlefield(battlefield), mUid(battlefield ? battlefield->takeUnitId() : 0), mTeam(team),
      mParamsLogic(team), mHealth(100), mType(gameAPI::Unit::Type::Infantry), mTurning(mType, team) {
    mTargetFinder->init(this, &mParamsLogic, gameAPI::Unit::Type::Tank, gameAPI::Unit::Type::Artillery,
                        false);
    if (mBattlefield)
        mReloadFactor = mBattlefield->getRandom().randomFloat(0.9f, 1.1f);
    using T = gameAPI::AbilityType;
    for (T type : {T::Morale, T::Demoralization, T::Propaganda, T::PierceArmor, T::DamageWeapon, T::Contusion,
                   T::Repair, T::InjuryCommander, T::Stun, T::DamageSight, T::Assist, T::Disorientation,
                   T::DoubleAttack, T::IncendiaryShell, T::AirStrike, T::PoisonCloud}) {
        if (Ability* ability = AbilitiesFactory::create(type, 1, this))
            mAbilities.add(ability);
    }
    _sortAbilities();
}

BattleUnit::BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                       Bodiless)
    : mBattlefield(battlefield), mUid(battlefield ? battlefield->takeUnitId() : 0), mTeam(team),
      mRecord(record), mParamsLogic(team), mHealth(100), mType(gameAPI::Unit::Type::Num),
      mTurning(mType, team) {
    mTargetFinder->init(this, &mParamsLogic, mType, mType, false);
    mParamsLogic.recompute();
    if (!mBattlefield)
        return;
    const bool res = mBattlefield->addVary(this, Battlefield::kBattleQueue);
    TOLMAR_SOFT_ASSERT_MSG(res, "%s", getDescription().c_str());
}

BattleUnit::~BattleUnit() {
    for (Ability* ability : mAbilities)
        delete ability;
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

const std::vector<gameAPI::Gain>* BattleUnit::_gains() const {
    const BattleContext* context = mBattlefield ? mBattlefield->getContext() : nullptr;
    return context ? &context->getAttackContext().gains : nullptr;
}

void BattleUnit::_addGainedAbilities(const std::vector<gameAPI::Gain>& gains) {
    for (const gameAPI::Gain& gain : gains) {
        if (gain.getBonusType() != gameAPI::Gain::BonusType::Abilities ||
            gain.getAbility() == gameAPI::AbilityType::Num || !gainApplies(gain, getUnit().getName()))
            continue;
        const char* level = gain.getTextValue().data();
        const bool special = std::strcmp(level, "1_2") == 0 || std::strcmp(level, "1_4") == 0;
        Ability* gained = special ? AbilitiesFactory::create(gain.getAbility(), 1, level, nullptr, this)
                                  : AbilitiesFactory::create(gain.getAbility(),
                                                             uint32_t(std::max(std::atoi(level), 0)), this);
        if (!gained)
            continue;
        const auto same = std::find_if(mAbilities.begin(), mAbilities.end(), [&](const Ability* own) {
            return own->getType() == gained->getType();
        });
        if (same == mAbilities.end()) {
            addAbility(gained);
            continue;
        }
        (*same)->addToMainParam(gained->getMainParam());
        delete gained;
    }
}

unsigned BattleUnit::getPower() const {
    float sum = 0;
    if (const std::vector<gameAPI::Gain>* gains = _gains()) {
        for (const gameAPI::Gain& gain : *gains) {
            if (getUnit().isValid() && gainApplies(gain, getUnit().getName()))
                sum += gain.getHpPercent();
        }
    }
    return sum > 0 ? clampedTrunc<unsigned>((1 + double(sum) * 0.01) * mPower) : mPower;
}

int BattleUnit::getHealthPercentInt() const {
    TOLMAR_SOFT_ASSERT_MSG(mHealth >= .0f, "%s", getDescription().c_str());
    return isDead() ? 0 : std::clamp(int(mHealth), 1, 100);
}

void BattleUnit::setHealth(float health) {
    const bool revived = isDead() && health > 0;
    mHealth = health;
    if (revived)
        _leaveTargetIndex();
    if (mBattlefield)
        mBattlefield->onChangeHP(*this);
}

void BattleUnit::setPosition(float x, float y) {
    // The lanes follow y, the index's sorting follows x.
    const bool otherLane = !(y == mY);
    mX = x;
    mY = y;
    if (otherLane)
        _leaveTargetIndex();
    else
        _moved();
}

void BattleUnit::markRemoved() {
    mRemoved = true;
    _leaveTargetIndex();
}

void BattleUnit::_moved() {
    if (mBattlefield)
        mBattlefield->getTargetIndex().onMoved(*this);
}

void BattleUnit::_leaveTargetIndex() {
    if (mBattlefield)
        mBattlefield->getTargetIndex().invalidate();
}

void BattleUnit::addListener(Listener* listener) {
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void BattleUnit::removeListener(Listener* listener) {
    std::erase(mListeners, listener);
}

void BattleUnit::onUnitChanged(const BattleUnit& unit) {
    for (Ability* ability : mAbilities)
        ability->onUnitChanged(unit);
}

void BattleUnit::addAura(const Aura* source, ModifierType type, float value) {
    mParamsLogic.addAuraModifier(source, type, value, mBattlefield ? mBattlefield->getBattleTime() : 0);
}

void BattleUnit::addAura(ModifierType type, float value) {
    addAura(nullptr, type, value);
}

void BattleUnit::removeAurasOf(const Aura* source) {
    mParamsLogic.removeAurasOf(source);
}

void BattleUnit::notifyBattleStateChanged(BattleState newState, BattleState oldState) {
    for (Listener* listener : mListeners)
        listener->onBattleStateChanged(newState, oldState);
}

void BattleUnit::notifyCommanderEnergy(float value) {
    for (Listener* listener : mListeners)
        listener->onCommanderEnergy(value);
}

void BattleUnit::notifyModeFlags(int first, int second) {
    for (Listener* listener : mListeners)
        listener->onModeFlags(first, second);
}

void BattleUnit::notifyRemoved() {
    for (Listener* listener : mListeners)
        listener->onRemoved();
}

void BattleUnit::notifyParamsChanged() {
    for (Listener* listener : mListeners)
        listener->onParamsChanged();
}

void BattleUnit::scaleParams(float healthFactor, float damageFactor, float attackSpeedFactor) {
    mParamsLogic.scale(healthFactor, damageFactor, attackSpeedFactor);
    mParamsLogic.recompute();
}

void BattleUnit::setMaxHealth(int hp) {
    mParamsLogic.setInitialHealth(hp);
    mParamsLogic.recompute();
    notifyParamsChanged();
}

void BattleUnit::setDps(float dps) {
    mParamsLogic.setDps(dps);
    mParamsLogic.recompute();
}

void BattleUnit::applyCommanderBonuses(const std::vector<std::shared_ptr<gameAPI::Commander>>& commanders) {
    mParamsLogic.applyCommanderBonuses(commanders);
    mParamsLogic.recompute();
}

bool BattleUnit::assist(BattleUnit*& outTarget, Ability* ability, float healthThreshold, float duration,
                        float critCoefBonus) {
    if (mParamsLogic.getParams().mStunned)
        return false;
    if (!TOLMAR_SOFT_ASSERT_MSG(!isDead(), "%s", getDescription().c_str()))
        return false;
    const ActionParams own{this, getCurrentTeam(), ability};
    addModifier(own, ModifierType::IgnoreTargetManipulatingDisorientation, duration, 0);
    addModifier(own, ModifierType::IncreaseCritCoef, duration, critCoefBonus);
    if (mParamsLogic.isIgnoring(true) || !mBattlefield)
        return true;
    const Team enemies = getCurrentTeam() == Team::Left ? Team::Right : Team::Left;
    BattleUnit* nearest = nullptr;
    float nearestDistance = 0;
    for (BattleUnit* unit : mBattlefield->getUnits(enemies, getLine(), false)) {
        if (unit->isDead() || float(unit->getHealthPercentInt()) >= healthThreshold)
            continue;
        const float distance = std::hypot(unit->getX() - mX, unit->getY() - mY);
        if (!nearest || distance < nearestDistance) {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        setTarget(nearest);
        outTarget = nearest;
    }
    return true;
}

void BattleUnit::dropTarget() {
    if (!mParamsLogic.isIgnoring(false))
        setTarget(nullptr);
}

void BattleUnit::dropHQTarget() {
    if (mTarget && (mTarget->isHQ() || mTarget->isHQGun()))
        dropTarget();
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
    if (!TOLMAR_SOFT_ASSERT_MSG(!isDead(), "%s", getDescription().c_str()))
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
    if (!TOLMAR_SOFT_ASSERT_MSG(params.mInitialHealth > .0f, "%s", getDescription().c_str()))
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
    for (Ability* ability : mAbilities)
        ability->onOwnerDamaged();
    if (mBattlefield)
        mBattlefield->onChangeHP(*this);
}

void BattleUnit::onTeamSwitched() {
    _leaveTargetIndex();
    for (Listener* listener : mListeners)
        listener->onTeamChanged();
}

void BattleUnit::notifyModifiersChanged(const ModifierGroups& groups) {
    for (Listener* listener : mListeners)
        listener->onModifiersChanged(groups);
}

} // namespace battle::api

namespace battle::api {

void BattleUnit::notifyAbilityUsed() {
    for (Listener* listener : mListeners)
        listener->onAbilityUsed(getTeam(), getUnit().getName());
}

void BattleUnit::setOrderedTarget(float period) {
    if (mOrderedTarget) {
        mOrderRepeat = true;
        return;
    }
    BattleUnit* forced = mParamsLogic.isRandomTargeting() ? mParamsLogic.getForcedTarget() : nullptr;
    mOrderedTarget = forced ? forced : mTarget;
    mOrderPeriod = mOrderTimer = period;
    mOrderRepeat = false;
}

} // namespace battle::api

namespace battle::api {
namespace {

constexpr int kZUL = 2;
constexpr int kVYX = 3;
constexpr unsigned kExperimentsConfig = 27;

bool isStanding(float velocity) {
    return std::fabs(velocity) < 0.001f;
}

// Units whose bullets fly twice as fast in the ZUL mode.
bool hasDoubledBullets(gameAPI::Unit::Name name) {
    using N = gameAPI::Unit::Name;
    static constexpr N kNames[] = {
        N::ArmoredTroops, N::Stg44Soldiers,      N::MachineGunners, N::Paratroopers, N::BmwR75,
        N::Commandos,     N::RenaultChenillette, N::MarineTroops,   N::SoldiersPpsh, N::SoldiersMaximM1910,
        N::SoldiersDp28,  N::LewisSoldiers,      N::Wyllis};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Types the ZUL mode leaves out of its units.
bool isLeftOutInZUL(gameAPI::AbilityType type) {
    using T = gameAPI::AbilityType;
    return type == T::CombatExperience || type == T::BattleRage || type == T::LastOrder ||
           type == T::Propaganda || type == T::Ricochet || type == T::TankLanding || type == T::Barricade;
}

} // namespace

void BattleUnit::_addAbilities() {
    const gameAPI::Unit& unit = getUnit();
    if (!unit.isValid())
        return;
    const bool zul = mBattlefield && mBattlefield->getBattleKind() == kZUL;
    for (uint32_t slot = 1; slot <= 3; ++slot) {
        const uint32_t level = gameAPI::Unit::getAbilityLevel(unit.getLevel(), slot);
        if (level == 0 || gameAPI::Unit::isAuraAbility(unit.getName(), slot))
            continue;
        const gameAPI::AbilityType abilityType = gameAPI::Unit::getAbilityType(unit.getName(), slot);
        if (abilityType == gameAPI::AbilityType::Num)
            continue;
        if (!TOLMAR_SOFT_ASSERT_MSG(!gameAPI::AbilityCommon::isOrder(abilityType), "%s",
                                    getDescription().c_str()) ||
            (zul && isLeftOutInZUL(abilityType)))
            continue;
        if (Ability* ability = AbilitiesFactory::create(abilityType, level, this))
            mAbilities.add(ability);
    }
    for (gameAPI::Unit::MedalSlot slot :
         {gameAPI::Unit::MedalSlot::Defence, gameAPI::Unit::MedalSlot::Attack}) {
        const std::shared_ptr<gameAPI::Medal> sptr = unit.getMedal(slot);
        if (!sptr)
            continue;
        if (!TOLMAR_SOFT_ASSERT_MSG(!gameAPI::AbilityCommon::isOrder(sptr->getAbility()), "%s",
                                    getDescription().c_str()) ||
            (zul && isLeftOutInZUL(sptr->getAbility())))
            continue;
        if (Ability* ability = AbilitiesFactory::create(sptr->getAbility(), 0, nullptr,
                                                        gameAPI::Medal::tierToString(sptr->getTier()), this))
            mAbilities.add(ability);
    }
    _sortAbilities();
}

int BattleUnit::_rollShotAbilities(Bullet& bullet) {
    int shown = int(gameAPI::AbilityType::Num);
    Ability* ricochets[4] = {};
    unsigned ricochetCount = 0;
    const auto roll = [&](Ability* ability) {
        if (ability->isForced()) {
            ability->onShot(bullet);
            return;
        }
        if (!ability->canTrigger())
            return;
        ability->onShot(bullet);
        if (shown == int(gameAPI::AbilityType::Num) || mBattlefield->getRandom().randomBool())
            shown = int(ability->getType());
    };
    for (Ability* ability : mAbilities) {
        if (ability->getType() == gameAPI::AbilityType::Ricochet) {
            if (ricochetCount < 4)
                ricochets[ricochetCount++] = ability;
            continue;
        }
        roll(ability);
    }
    bullet.rollDodge();
    for (unsigned i = 0; i < ricochetCount; ++i)
        roll(ricochets[i]);
    return shown;
}

void BattleUnit::start(const void* data, bool isBarricade) {
    mStartDelay = 1.0f;
    for (Listener* listener : mListeners)
        listener->onStart(data, isBarricade);
}

void BattleUnit::addAbility(Ability* ability) {
    mAbilities.add(ability);
    _sortAbilities();
}

void BattleUnit::_sortAbilities() {
    std::stable_sort(mAbilities.begin(), mAbilities.end(),
                     [](const Ability* a, const Ability* b) { return a->getType() < b->getType(); });
}

void BattleUnit::notifyHit() {
    for (Listener* listener : mListeners)
        listener->onHit(getTeam(), getUnit().getName());
}

void BattleUnit::notifyHitTarget(const BattleUnit& target, bool secondWeapon) {
    const Params& base = mParamsLogic.getBaseParams();
    const float rate = secondWeapon ? float(base.mSecondFireRate) : float(base.mFireRate);
    for (Listener* listener : mListeners)
        listener->onHitTarget(getTeam(), getUnit().getName(), target.getUnit().getName(), rate);
}

void BattleUnit::notifyDodge() {
    for (Listener* listener : mListeners)
        listener->onDodge();
}

bool BattleUnit::rollDodge(const Bullet& bullet) {
    const Action* main = bullet.peekMainAction();
    if (bullet.isIgnoringDodge() || !main || main->getType() != Action::Type::SimpleDamage || !mBattlefield)
        return false;
    const Params& p = mParamsLogic.getParams();
    const auto effective = [](int dodge, int accuracy) {
        return accuracy <= 0 ? dodge : accuracy > dodge ? 0 : dodge - accuracy;
    };
    const int values[] = {effective(p.mDodge, bullet.getAccuracy()),
                          effective(p.mDodgeInfantry, bullet.getAccuracyInfantry()),
                          effective(p.mDodgeVehicle, bullet.getAccuracyVehicle())};
    for (int e : values) {
        if (e <= 0)
            continue;
        const float chance = ParamsLogic::dodgeChance(float(e));
        if (mBattlefield->getRandom().randomFloat(0, 1) > 1 - chance)
            return true;
    }
    return false;
}

BattleUnit* BattleUnit::_targetOf(int kind) const {
    switch (kind) {
    case 0:
        return mTarget;
    case 1:
        return mOrderedTarget;
    case 2:
        return mParamsLogic.getForcedTarget();
    default:
        return nullptr;
    }
}

BattleUnit* BattleUnit::_engaged(int& kind) const {
    if (mOrderedTarget && !mOrderedTarget->isDead() && mOrderedTarget->getCurrentTeam() != getCurrentTeam()) {
        kind = 1;
        return mOrderedTarget;
    }
    if (mParamsLogic.isRandomTargeting() && mParamsLogic.getForcedTarget()) {
        kind = 2;
        return mParamsLogic.getForcedTarget();
    }
    kind = mTarget ? 0 : -1;
    return mTarget;
}

bool BattleUnit::_inRange(const BattleUnit& target) const {
    const Params& p = mParamsLogic.getParams();
    const float distance = std::fabs(mX - target.getX());
    const float speed = std::fabs(mVelocity);
    if (std::fabs(p.mDecTime) < 0.001f || speed < 0.001f)
        return distance <= float(mAttackDistance) + speed * p.mDecTime;
    if ((mX > target.getX() && mVelocity > 0) || (mX < target.getX() && mVelocity < 0))
        return false;
    const float t = p.mDecTime * speed;
    const float a = speed * p.mSpeed / p.mDecTime;
    return distance <= float(mAttackDistance) + 0.5f * a * t * t;
}

bool BattleUnit::_canFire(bool second) const {
    if (mOrderedTarget && !mOrderedTarget->isDead() && mOrderedTarget->getCurrentTeam() != getCurrentTeam())
        return mOrderTimer <= 0;
    const Params& p = mParamsLogic.getParams();
    if (!(p.mFireRate > 0 && p.mSecondFireRate > 0)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid fire params!", "%s", getDescription().c_str());
        return false;
    }
    return second ? mSecondReloadTime > 1 / p.mSecondFireRate : mReloadTime > mReloadFactor / p.mFireRate;
}

void BattleUnit::_tickTimers(float step) {
    if (mOrderedTarget && !mOrderedTarget->isDead() && mOrderedTarget->getCurrentTeam() != getCurrentTeam())
        mOrderTimer -= step;
    mReloadTime += step;
    mSecondReloadTime += step;
}

void BattleUnit::_notifyRotate(bool second) {
    for (Listener* listener : mListeners)
        listener->onRotate(true, second, mTurning.getAimAngle(false), mTurning.getAimAngle(true));
}

void BattleUnit::_upkeepTargets() {
    if (mTargetFinder->needsNewTarget(mTarget)) {
        BattleUnit* candidate = mTargetFinder->findTarget(this);
        setTarget(candidate && _inRange(*candidate) ? candidate : nullptr);
    }
    if (!mParamsLogic.isRandomTargeting())
        return;
    BattleUnit* forced = mParamsLogic.getForcedTarget();
    if (forced && (forced->isDead() || forced->getCurrentTeam() == getCurrentTeam()))
        mParamsLogic.setForcedTarget(forced = nullptr);
    if (!forced)
        mParamsLogic.setForcedTarget(mTargetFinder->findRandomTarget(this));
}

bool BattleUnit::update(float step) {
    if (mRemoved)
        return true;
    if (mStartDelay > 0) {
        mStartDelay -= step;
        return true;
    }
    if (isDead())
        return true;
    const Params& p = mParamsLogic.getParams();
    if (mBattlefield && mBattlefield->isFinished() && !isStanding(mVelocity)) {
        mX += step * mVelocity * p.mSpeed;
        _moved();
        for (Listener* listener : mListeners)
            listener->onMove(true, step);
    }
    mParamsLogic.tick(step);
    mParamsLogic.recompute();
    for (Ability* ability : mAbilities)
        ability->update(step);
    mParamsLogic.recompute();
    for (Listener* listener : mListeners)
        listener->onUpdate(p.mStunned);
    if (p.mStunned)
        return true;
    mTargetFinder->update(step);
    if (p.mHpRestore != 0 && getMaxHealth() > 0)
        changeHealthPercent(1, ActionParams{this, getCurrentTeam(), nullptr},
                            float(p.mHpRestore) * step * 100 / getMaxHealth());
    _upkeepTargets();
    int kind = -1;
    BattleUnit* engaged = _engaged(kind);
    const bool inRange = engaged && (kind != 0 || _inRange(*engaged));
    if (!inRange || !isStanding(mVelocity)) {
        _move(step, engaged);
        for (Listener* listener : mListeners)
            listener->onMove(true, step);
        return true;
    }
    const bool vyxTank =
        mBattlefield && mBattlefield->getBattleKind() == kVYX && mType == gameAPI::Unit::Type::Tank;
    mUseSecondWeapon = !vyxTank && std::fabs(mX - engaged->getX()) < float(p.mSecondDistance);
    if (kind == 1) {
        _tickTimers(step);
        if (_canFire(mUseSecondWeapon))
            fire(kind);
        return true;
    }
    mTurning.setAim(TurningState::aimAngle(engaged->getX() - mX, engaged->getY() - mY));
    const float before = mTurning.getAngle(false), secondBefore = mTurning.getAngle(true);
    mTurning.turnAndCheckSector(mUseSecondWeapon, step);
    if (mTurning.getAngle(false) != before || mTurning.getAngle(true) != secondBefore)
        for (Listener* listener : mListeners)
            listener->onRotate(true, mUseSecondWeapon, mTurning.getAngle(false), mTurning.getAngle(true));
    _tickTimers(step);
    if (!_canFire(mUseSecondWeapon)) {
        if (mTurning.remainingTurn(mUseSecondWeapon) > 1)
            for (Listener* listener : mListeners)
                listener->onAiming();
        _notifyRotate(mUseSecondWeapon);
    } else if (mTurning.isAimed(mUseSecondWeapon)) {
        fire(kind);
        if (kind == 2)
            for (Listener* listener : mListeners)
                listener->onForcedShot(0);
    } else {
        for (Listener* listener : mListeners)
            listener->onAiming();
        _notifyRotate(mUseSecondWeapon);
    }
    return true;
}

void BattleUnit::_move(float step, BattleUnit* engaged) {
    const Params& p = mParamsLogic.getParams();
    if (std::fabs(p.mSpeed) < 0.001f)
        return;
    BattleUnit* goal = engaged ? engaged : mTargetFinder->findTarget(this);
    bool braking = false;
    if (!isStanding(mVelocity)) {
        const BattleUnit* reference = goal;
        if (reference) {
            const bool away =
                (mX > reference->getX() && mVelocity > 0) || (mX < reference->getX() && mVelocity < 0);
            braking = away || (engaged && _inRange(*engaged));
        }
        if (braking) {
            if (p.mDecTime > 0) {
                const float change = step / p.mDecTime;
                mVelocity = change > std::fabs(mVelocity) ? 0 : mVelocity - std::copysign(change, mVelocity);
            } else {
                mVelocity = 0;
            }
        }
    }
    if (!goal)
        return;
    mUseSecondWeapon = false;
    mTurning.setAim(goal->getX() > mX ? 270.0f : 90.0f);
    mTurning.turn(false, step);
    if (!mTurning.isAimed(false))
        return;
    const float startVelocity = mVelocity;
    if (!braking) {
        const float side = mX < goal->getX() ? 1.0f : -1.0f;
        mVelocity = p.mAccTime > 0 ? std::clamp(mVelocity + side * step / p.mAccTime, -1.0f, 1.0f) : side;
    }
    mX += step * p.mSpeed * startVelocity;
    _moved();
}

void BattleUnit::fire(int targetKind) {
    BattleUnit* target = _targetOf(targetKind);
    if (!target) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid attack target!", "%s", getDescription().c_str());
        return;
    }
    const Params& p = mParamsLogic.getParams();
    if (!(p.mFireRate > 0 && p.mSecondFireRate > 0)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid fire params!", "%s", getDescription().c_str());
        return;
    }
    if (!mBattlefield || mBattlefield->isFinished())
        return;
    const bool second = mUseSecondWeapon;
    Random& random = mBattlefield->getRandom();
    if (second) {
        mSecondReloadTime = 0;
    } else {
        mReloadFactor = random.randomFloat(0.9f, 1.1f);
        mReloadTime = 0;
    }
    if (mOrderedTarget) {
        if (mOrderedTarget->isDead() || !mOrderRepeat) {
            mOrderedTarget = nullptr;
        } else {
            mOrderRepeat = false;
            mOrderTimer = mOrderPeriod;
        }
    }
    mBattlefield->notifyUnitAttack(this, target);
    _notifyRotate(second);

    float speed = p.mBulletSpeed;
    if (mBattlefield->getBattleKind() == kZUL && hasDoubledBullets(getUnit().getName()))
        speed *= 2;
    Bullet* bullet = new Bullet(target, this, p.mAccuracy, p.mAccuracyInfantry, p.mAccuracyVehicle, speed);
    if (random.randomFloat(0, 1) < p.mCritChance) {
        const Params& params = p;
        if (TOLMAR_SOFT_ASSERT_MSG(params.mCritCoef > 1.f, "%s", getDescription().c_str()))
            bullet->setCritCoef(params.mCritCoef);
    }
    const ActionParams own{this, getCurrentTeam(), nullptr};
    const bool area = mBattlefield->getBattleKind() == kVYX && mType == gameAPI::Unit::Type::Tank &&
                      target->getUnit().getName() != gameAPI::Unit::Name::Headquarters;
    Action* main = new Action(mBattlefield, own, Action::Type::SimpleDamage,
                              area ? Action::AreaType::Circle : Action::AreaType::SingleTarget);
    main->setValue(second ? p.mSecondDamage : p.mDamage, true);
    main->setFactionCoefs(p.mDpsCoefGB, p.mDpsCoefGermany, p.mDpsCoefUSA, p.mDpsCoefUSSR);
    if (area) {
        const plist::Elem bonus = remoteConfig(kExperimentsConfig).getElemByPath("vyx.bonus");
        main->setRadius(bonus.getElem("tank_aoe_radius").getFloat(40));
        main->setMaxTargets(uint32_t(std::max(bonus.getElem("tank_aoe_max_targets").getInt(3), 0)));
    } else {
        main->setSecondWeapon(second);
    }
    bullet->setMainAction(main);
    bullet->setSecondWeapon(second);
    if (targetKind == 1 || p.mAbilitiesBlocked) {
        bullet->rollDodge();
    } else {
        const int shown = _rollShotAbilities(*bullet);
        if (shown != int(gameAPI::AbilityType::Num) && !second)
            for (Listener* listener : mListeners)
                listener->onAbilityTriggered(shown);
    }
    if (!mBattlefield->addVary(bullet, Battlefield::kBattleQueue)) {
        delete bullet;
    } else {
        const float rate = second ? float(p.mSecondFireRate) : float(p.mFireRate);
        for (Listener* listener : mListeners)
            listener->onFire(bullet, 1 / rate);
    }
    if (mParamsLogic.isRandomTargeting())
        mParamsLogic.setForcedTarget(nullptr);
}

} // namespace battle::api
