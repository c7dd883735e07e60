#include "sources/Features/Battle/Api/Abilities/Ability.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include <cmath>

namespace battle::api {
namespace {

constexpr int kZUL = 2;

// Integers, reals and booleans all read as numbers.
float numberOf(const plist::Elem& elem) {
    return elem.getType() == plist::tBool ? (elem.getBool() ? 1.0f : 0.0f) : elem.getFloat(0);
}

plist::Elem childOf(const plist::Elem& dict, const char* name) {
    return dict.isValid() ? dict.getElem(name) : plist::Elem();
}

// A level's entry overrides the base stats' one and is often left out.
plist::Elem levelOverride(const plist::Elem& level, const char* name) {
    const config::OptionalKeys optional;
    return childOf(level, name);
}

} // namespace

Ability::Ability(BattleUnit* owner)
    : mOwner(owner), mUid(owner && owner->getBattlefield() ? owner->getBattlefield()->takeAbilityId() : 0) {}

Battlefield* Ability::getBattlefield() const {
    return mOwner ? mOwner->getBattlefield() : nullptr;
}

void Ability::setup(gameAPI::AbilityType type, uint32_t level, plist::Elem configBase,
                    plist::Elem configLevel) {
    mType = type;
    mLevel = level;
    mConfigBase = configBase;
    mConfigLevel = configLevel;
}

bool Ability::init() {
    if (!TOLMAR_SOFT_ASSERT(mType != gameAPI::AbilityType::Num) ||
        !TOLMAR_SOFT_ASSERT(mConfigBase.isValid()) || !TOLMAR_SOFT_ASSERT(mConfigLevel.isValid()))
        return false;
    mCachedMainParam = 0.0f;
    mCachedMainParam = getParam(gameAPI::AbilityCommon::getMainParamName(mType).data());
    return true;
}

float Ability::getParam(const char* name) const {
    const String& main = gameAPI::AbilityCommon::getMainParamName(mType);
    const auto fromBase = [&] {
        const plist::Elem param = childOf(mConfigBase, name);
        TOLMAR_SOFT_ASSERT(param.isValid());
        return numberOf(param);
    };
    if (main.empty() || main != name)
        return fromBase();
    if (!F_EQUAL(mCachedMainParam, .0f))
        return mCachedMainParam * mMultiplier;
    const plist::Elem level = levelOverride(mConfigLevel, name);
    return level.isValid() ? numberOf(level) * mMultiplier : fromBase();
}

plist::Elem Ability::_paramElem(const char* name) const {
    plist::Elem param = levelOverride(mConfigLevel, name);
    if (!param.isValid())
        param = childOf(mConfigBase, name);
    TOLMAR_SOFT_ASSERT(param.isValid());
    return param;
}

int Ability::getIntParam(const char* name) const {
    return clampedTrunc<int>(double(numberOf(_paramElem(name))));
}

bool Ability::getBoolParam(const char* name) const {
    return numberOf(_paramElem(name)) != 0;
}

float Ability::getMainParam() const {
    TOLMAR_SOFT_ASSERT(!F_EQUAL(mCachedMainParam, .0f));
    return mCachedMainParam;
}

void Ability::addToMainParam(float value) {
    TOLMAR_SOFT_ASSERT(value > .0f);
    mCachedMainParam += value;
}

bool Ability::hasFireStun() const {
    return mType != gameAPI::AbilityType::Num && gameAPI::AbilityCommon::hasAfterEffect(mType);
}

bool BaseAbility::init() {
    const bool ready = Ability::init();
    if (!ready || gameAPI::AbilityCommon::isOrder(getType()))
        return ready;
    mCooldown = getParam("cooldown");
    mStartCooldownLeft = getParam("start_cooldown");
    if (getBattlefield() && getBattlefield()->getBattleKind() == kZUL)
        mChanceFactor = zul_getSkillProcChanceCoef();
    return true;
}

void BaseAbility::update(float step) {
    mCooldownLeft -= step;
    if (mStartCooldownLeft > 0)
        mStartCooldownLeft -= step;
}

void BaseAbility::onShot(Bullet& bullet) {
    if (!(bullet.isSecondWeapon() ? applyToSecondShot(bullet) : applyToMainShot(bullet)))
        return;
    mCooldownLeft = mCooldown;
    bullet.addAbility(this);
}

void BaseAbility::onBulletHit(Bullet& bullet, bool missed) {
    _tell([&](Listener& listener) { listener.onBulletHit(&bullet, missed); });
}

bool BaseAbility::canTrigger() {
    if (isForced())
        return true;
    if (mCooldownLeft > 0 || mStartCooldownLeft > 0 || !getBattlefield())
        return false;
    const float chance = getParam("proc_chance_%");
    const float factor = F_EQUAL(mChanceFactor, 1.0f) ? 1.0f : mChanceFactor;
    const float luck = getOwner() ? getOwner()->getParamsLogic().getParams().mLuck : 0.0f;
    const float r = getBattlefield()->getRandom().random();
    return r <= (1 + luck) * chance * 0.01f * factor;
}

} // namespace battle::api
