#include "sources/Features/Battle/Proxy/Units/SquadAPITranslator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Actions/ActionParams.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"

#include <algorithm>

namespace battle::proxy {
namespace {

using api::BattleState;

constexpr int kZUL = 2;

int casterUid(const api::ActionParams* source) {
    return source && source->caster ? source->caster->getUID() : 0;
}

} // namespace

SquadAPITranslator::SquadAPITranslator(api::BattleUnit& unit, int slotIndex)
    : mUnit(unit), mUid(unit.getUID()), mBattlefield(unit.getBattlefield()), mSlotIndex(slotIndex) {}

SquadAPITranslator::~SquadAPITranslator() {
    const auto* units = mBattlefield ? &mBattlefield->getBattleUnitList() : nullptr;
    if (units && std::find(units->begin(), units->end(), &mUnit) != units->end())
        mUnit.removeListener(this);
    // The ability translators leave the abilities still standing as they go.
    mAbilityTranslators.clear();
}

int SquadAPITranslator::getModeValue() const {
    if (!mBattlefield || mBattlefield->getBattleKind() != kZUL)
        return 0;
    const auto* unit = dynamic_cast<const api::ZULBattleUnit*>(&mUnit);
    return unit ? int(unit->getStarsCount()) : 0;
}

std::vector<gameAPI::AbilityType> SquadAPITranslator::getAbilityTypes() const {
    std::vector<gameAPI::AbilityType> types;
    for (const api::Ability* ability : mUnit.getAbilities())
        types.push_back(ability->getType());
    return types;
}

BattleEvent SquadAPITranslator::_event(BattleEvent::Type type) const {
    api::Battlefield* field = mUnit.getBattlefield();
    return BattleEvent(type, mUnit.getUID(), mUnit.getUID(), field ? field->getBattleTime() : 0.0f);
}

void SquadAPITranslator::_emit(const BattleEvent& event) {
    _tellEvent(event);
    if (api::Battlefield* field = mUnit.getBattlefield())
        field->getBattleLog().onEvent(event);
}

BattleEvent SquadAPITranslator::_health(int32_t percent) const {
    BattleEvent event = _event(BattleEvent::UnitHealth);
    event.set<int32_t>(16, percent);
    return event;
}

BattleEvent SquadAPITranslator::_named(BattleEvent::Type type, Team team, gameAPI::Unit::Name name) const {
    BattleEvent event = _event(type);
    event.set<int32_t>(16, int32_t(team));
    event.set<int32_t>(20, int32_t(name));
    return event;
}

void SquadAPITranslator::start() {
    BattleEvent created = _event(BattleEvent::UnitCreated);
    created.set<int32_t>(16, int32_t(mUnit.getCurrentTeam()));
    created.set<int32_t>(20, mSlotIndex);
    created.set<int32_t>(24, int32_t(getName()));
    created.set<int32_t>(28, int32_t(getTier()));
    created.set<int32_t>(32, getLevel());
    created.set<int32_t>(36, mUnit.getHealthPercentInt());
    created.set<float>(40, mUnit.getTurning().getAngle(false));
    _emit(created);

    // An assist ability shows over a disorientation one, whatever their order.
    int look = 24;
    for (api::Ability* ability : mUnit.getAbilities()) {
        auto& translator = mAbilityTranslators.emplace_back(std::make_unique<AbilityAPITranslator>(*ability));
        ability->setListener(translator.get());
        translator->announce();
        if (ability->getType() == gameAPI::AbilityType::Assist)
            look = 4;
        else if (ability->getType() == gameAPI::AbilityType::Disorientation && look != 4)
            look = 0;
    }
    onMove(true, 0);

    BattleEvent looks = _event(BattleEvent::UnitLooks);
    looks.set<int32_t>(16, look);
    looks.set<int32_t>(20, 24);
    _emit(looks);

    for (SquadTranslator::Listener* listener : mListeners) {
        for (const auto& translator : mAbilityTranslators)
            listener->onAddAbility(*translator);
    }
}

void SquadAPITranslator::onHealthChanged(int kind, const api::ActionParams* source, float deltaHealth) {
    _emit(_health(mUnit.getHealthPercentInt()));
    BattleEvent event = _event(BattleEvent::UnitHealthChange);
    event.set<float>(16, deltaHealth);
    event.set<uint8_t>(20, uint8_t(kind));
    event.set<int32_t>(24, casterUid(source));
    _emit(event);
}

void SquadAPITranslator::onDamage(int kind, bool crit, const api::ActionParams* source, bool second,
                                  bool extra, float damage) {
    BattleEvent health = _health(mUnit.getHealthPercentInt());
    health.set<uint8_t>(20, extra);
    api::Battlefield* field = mUnit.getBattlefield();
    health.set<uint8_t>(21, field && field->hasUnitNearby(mUnit.getUID()));
    _emit(health);
    if (!source)
        return;
    BattleEvent event = _event(BattleEvent::UnitDamage);
    event.set<float>(16, damage);
    event.set<uint8_t>(20, crit);
    event.set<int32_t>(24, casterUid(source));
    event.set<int32_t>(28, int32_t(source->ability ? source->ability->getType() : gameAPI::AbilityType::Num));
    event.set<uint8_t>(32, second);
    event.set<int32_t>(36, kind);
    _emit(event);
}

void SquadAPITranslator::onTeamChanged() {
    BattleEvent event = _event(BattleEvent::UnitTeam);
    event.set<int32_t>(16, int32_t(mUnit.getCurrentTeam()));
    _emit(event);
}

void SquadAPITranslator::onModifiersChanged(const api::ModifierGroups& groups) {
    BattleEvent event = _event(BattleEvent::UnitModifiers);
    for (const auto& group : groups)
        event.addModifierGroup({int32_t(group.type), int32_t(group.abilityType), int32_t(group.count)});
    _emit(event);
}

void SquadAPITranslator::onDeath(Team team, gameAPI::Unit::Name name, int killerUid) {
    BattleEvent event = _named(BattleEvent::UnitDeath, team, name);
    event.set<int32_t>(24, killerUid);
    _emit(event);
}

void SquadAPITranslator::onAbilityUsed(Team team, gameAPI::Unit::Name name) {
    _emit(_named(BattleEvent::UnitAbilityUsed, team, name));
}

void SquadAPITranslator::onMove(bool moved, float step) {
    BattleEvent event = _event(BattleEvent::UnitMove);
    event.set<float>(16, mUnit.getX());
    event.set<float>(20, mUnit.getY());
    event.set<uint8_t>(24, moved);
    api::Battlefield* field = mUnit.getBattlefield();
    const BattleState state = field ? field->getState() : BattleState::None;
    event.set<uint8_t>(25, state == BattleState::Running || state == BattleState::Paused ||
                               state == BattleState::Finished);
    event.set<float>(28, step);
    _emit(event);
}

void SquadAPITranslator::onAiming() {
    _emit(_event(BattleEvent::UnitAim));
}

void SquadAPITranslator::onFire(api::Bullet* bullet, float reloadSeconds) {
    if (!bullet)
        return;
    ShotRecord shot = shotRecord(*bullet);
    for (const api::Ability* ability : bullet->getAbilities()) {
        auto it =
            std::find_if(mAbilityTranslators.begin(), mAbilityTranslators.end(), [&](const auto& translator) {
                return translator->getAbilityType() == ability->getType();
            });
        if (TOLMAR_SOFT_ASSERT(it != mAbilityTranslators.end()) && shot.abilityCount < 16)
            shot.abilityIds[shot.abilityCount++] = int32_t((*it)->getUid());
    }
    BattleEvent event = _event(BattleEvent::UnitFire);
    event.set(16, shot);
    event.set<float>(104, reloadSeconds);
    _emit(event);
}

void SquadAPITranslator::onDodge() {
    _emit(_event(BattleEvent::UnitDodge));
}

void SquadAPITranslator::onParamsChanged() {
    BattleEvent event = _health(mUnit.getHealthPercentInt());
    event.type = BattleEvent::UnitParams;
    event.set<int32_t>(20, int32_t(mUnit.getParamsLogic().getBaseParams().mInitialHealth));
    _emit(event);
}

void SquadAPITranslator::onRotate(bool changed, bool second, float angle, float secondAngle) {
    BattleEvent event = _event(BattleEvent::UnitRotate);
    event.set<float>(16, angle);
    event.set<float>(20, secondAngle);
    event.set<uint8_t>(24, changed);
    event.set<uint8_t>(25, second);
    _emit(event);
}

void SquadAPITranslator::onStart(const void* data, bool isBarricade) {
    BattleEvent event = _event(BattleEvent::UnitStart);
    const auto* subject = static_cast<const api::BattleUnit*>(data);
    event.set<int32_t>(16, subject ? subject->getUID() : 0);
    event.set<uint8_t>(20, isBarricade);
    _emit(event);
}

void SquadAPITranslator::onUpdate(bool stunned) {
    BattleEvent event = _event(BattleEvent::UnitUpdate);
    event.set<uint8_t>(16, stunned);
    _emit(event);
}

void SquadAPITranslator::onAbilityTriggered(int abilityType) {
    BattleEvent event = _event(BattleEvent::UnitAbilityTriggered);
    event.set<int32_t>(16, abilityType);
    _emit(event);
}

void SquadAPITranslator::onForcedShot(int value) {
    BattleEvent event = _event(BattleEvent::UnitForcedShot);
    event.set<int32_t>(16, value);
    _emit(event);
}

void SquadAPITranslator::onHitTarget(Team team, gameAPI::Unit::Name name, gameAPI::Unit::Name target,
                                     float fireRate) {
    BattleEvent event = _named(BattleEvent::UnitHitTarget, team, name);
    event.set<float>(24, fireRate);
    event.set<int32_t>(28, int32_t(target));
    _emit(event);
}

void SquadAPITranslator::onHit(Team team, gameAPI::Unit::Name name) {
    _emit(_named(BattleEvent::UnitHit, team, name));
}

void SquadAPITranslator::onModeFlags(int first, int second) {
    BattleEvent event = _event(BattleEvent::UnitFlags);
    event.set<uint8_t>(16, uint8_t(first));
    event.set<uint8_t>(17, uint8_t(second));
    _emit(event);
}

void SquadAPITranslator::onBattleStateChanged(BattleState newState, BattleState oldState) {
    if (newState == BattleState::Running && oldState == BattleState::Inited) {
        for (const api::Aura& aura : mUnit.getAuras()) {
            BattleEvent event = _event(BattleEvent::UnitAura);
            AuraRecord record;
            record.attribute = aura.attribute;
            record.positive = aura.positive;
            record.level = aura.level;
            record.value = aura.mValue;
            event.set(16, record);
            event.set<int32_t>(32, int32_t(mUnit.getCurrentTeam()));
            _emit(event);
        }
    }
    for (SquadTranslator::Listener* listener : mListeners)
        listener->onChangeState(newState, oldState);
}

void SquadAPITranslator::onRemoved() {
    BattleEvent event = _health(0);
    event.set<uint8_t>(22, 1);
    _emit(event);
}

void SquadAPITranslator::onCommanderEnergy(float value) {
    BattleEvent event = _event(BattleEvent::UnitCommanderEnergy);
    event.set<float>(16, value);
    _emit(event);
}

} // namespace battle::proxy
