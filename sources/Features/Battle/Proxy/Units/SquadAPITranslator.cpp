#include "sources/Features/Battle/Proxy/Units/SquadAPITranslator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Actions/ActionParams.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"

#include <algorithm>
#include <bit>

namespace battle::proxy {
namespace {

using api::BattleState;

constexpr int kZUL = 2;

int casterUid(const api::ActionParams* source) {
    return source && source->caster ? source->caster->getUID() : 0;
}

// Events 19 to 22: team and unit name first.
void setNamed(BattleEvent& event, Team team, gameAPI::Unit::Name name) {
    event.set<int32_t>(16, int32_t(team));
    event.set<int32_t>(20, int32_t(name));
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

template <class Fill>
void SquadAPITranslator::_emit(BattleEvent::Type type, int32_t lead, int32_t second, Fill&& fill) {
    // The unit's own uid and battlefield, kept here: the unit's lines stay out of it.
    const float time = mBattlefield ? mBattlefield->getBattleTime() : 0.0f;
    const BattleEventHead head{type, mUid, mUid, time, lead, second};
    // Without views, the log builds the event only for a listener that keeps it.
    if (mListeners.empty()) {
        if (mBattlefield)
            mBattlefield->getBattleLog().post(head, fill);
        return;
    }
    BattleEvent event(head.type, head.firstId, head.secondId, head.time);
    event.set<int32_t>(BattleEvent::kHeadSize, lead);
    event.set<int32_t>(BattleEvent::kHeadSize + 4, second);
    fill(event);
    _tellEvent(event);
    if (mBattlefield)
        mBattlefield->getBattleLog().onEvent(event);
}

void SquadAPITranslator::start() {
    _emit(BattleEvent::UnitCreated, [this](BattleEvent& event) {
        event.set<int32_t>(16, int32_t(mUnit.getCurrentTeam()));
        event.set<int32_t>(20, mSlotIndex);
        event.set<int32_t>(24, int32_t(getName()));
        event.set<int32_t>(28, int32_t(getTier()));
        event.set<int32_t>(32, getLevel());
        event.set<int32_t>(36, mUnit.getHealthPercentInt());
        event.set<float>(40, mUnit.getTurning().getAngle(false));
    });

    // The later of an assist and a disorientation ability in the unit's order
    // sets the look.
    int look = 24;
    for (api::Ability* ability : mUnit.getAbilities()) {
        auto& translator = mAbilityTranslators.emplace_back(std::make_unique<AbilityAPITranslator>(*ability));
        ability->setListener(translator.get());
        translator->announce();
        if (ability->getType() == gameAPI::AbilityType::Assist)
            look = 4;
        else if (ability->getType() == gameAPI::AbilityType::Disorientation)
            look = 0;
    }
    onMove(true, 0);

    _emit(BattleEvent::UnitLooks, [look](BattleEvent& event) {
        event.set<int32_t>(16, look);
        event.set<int32_t>(20, 24);
    });

    for (SquadTranslator::Listener* listener : mListeners) {
        for (const auto& translator : mAbilityTranslators)
            listener->onAddAbility(*translator);
    }
}

void SquadAPITranslator::onHealthChanged(int kind, const api::ActionParams* source, float deltaHealth) {
    _emit(BattleEvent::UnitHealth, mUnit.getHealthPercentInt(), [](BattleEvent&) {});
    // The amount and the kind lead: the writer keeps a change by them.
    _emit(BattleEvent::UnitHealthChange, std::bit_cast<int32_t>(deltaHealth), int32_t(uint8_t(kind)),
          [&](BattleEvent& event) { event.set<int32_t>(24, casterUid(source)); });
}

void SquadAPITranslator::onDamage(int kind, bool crit, const api::ActionParams* source, bool second,
                                  bool extra, float damage) {
    _emit(BattleEvent::UnitHealth, mUnit.getHealthPercentInt(), [&](BattleEvent& event) {
        event.set<uint8_t>(20, extra);
        api::Battlefield* field = mUnit.getBattlefield();
        event.set<uint8_t>(21, field && field->hasUnitNearby(mUnit.getUID()));
    });
    if (!source)
        return;
    _emit(BattleEvent::UnitDamage, [&](BattleEvent& event) {
        event.set<float>(16, damage);
        event.set<uint8_t>(20, crit);
        event.set<int32_t>(24, casterUid(source));
        event.set<int32_t>(28,
                           int32_t(source->ability ? source->ability->getType() : gameAPI::AbilityType::Num));
        event.set<uint8_t>(32, second);
        event.set<int32_t>(36, kind);
    });
}

void SquadAPITranslator::onTeamChanged() {
    _emit(BattleEvent::UnitTeam, int32_t(mUnit.getCurrentTeam()), [](BattleEvent&) {});
}

void SquadAPITranslator::onModifiersChanged(const api::ModifierGroups& groups) {
    _emit(BattleEvent::UnitModifiers, [&groups](BattleEvent& event) {
        for (const auto& group : groups)
            event.addModifierGroup({int32_t(group.type), int32_t(group.abilityType), int32_t(group.count)});
    });
}

void SquadAPITranslator::onDeath(Team team, gameAPI::Unit::Name name, int killerUid) {
    _emit(BattleEvent::UnitDeath, [&](BattleEvent& event) {
        setNamed(event, team, name);
        event.set<int32_t>(24, killerUid);
    });
}

void SquadAPITranslator::onAbilityUsed(Team team, gameAPI::Unit::Name name) {
    _emit(BattleEvent::UnitAbilityUsed, [&](BattleEvent& event) { setNamed(event, team, name); });
}

void SquadAPITranslator::onMove(bool moved, float step) {
    _emit(BattleEvent::UnitMove, [&](BattleEvent& event) {
        event.set<float>(16, mUnit.getX());
        event.set<float>(20, mUnit.getY());
        event.set<uint8_t>(24, moved);
        api::Battlefield* field = mUnit.getBattlefield();
        const BattleState state = field ? field->getState() : BattleState::None;
        event.set<uint8_t>(25, state == BattleState::Running || state == BattleState::Paused ||
                                   state == BattleState::Finished);
        event.set<float>(28, step);
    });
}

void SquadAPITranslator::onAiming() {
    _emit(BattleEvent::UnitAim, [](BattleEvent&) {});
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
    _emit(BattleEvent::UnitFire, [&](BattleEvent& event) {
        event.set(16, shot);
        event.set<float>(104, reloadSeconds);
    });
}

void SquadAPITranslator::onDodge() {
    _emit(BattleEvent::UnitDodge, [](BattleEvent&) {});
}

void SquadAPITranslator::onParamsChanged() {
    _emit(BattleEvent::UnitParams, [this](BattleEvent& event) {
        event.set<int32_t>(16, mUnit.getHealthPercentInt());
        event.set<int32_t>(20, int32_t(mUnit.getParamsLogic().getBaseParams().mInitialHealth));
    });
}

void SquadAPITranslator::onRotate(bool changed, bool second, float angle, float secondAngle) {
    _emit(BattleEvent::UnitRotate, [&](BattleEvent& event) {
        event.set<float>(16, angle);
        event.set<float>(20, secondAngle);
        event.set<uint8_t>(24, changed);
        event.set<uint8_t>(25, second);
    });
}

void SquadAPITranslator::onStart(const void* data, bool isBarricade) {
    _emit(BattleEvent::UnitStart, [&](BattleEvent& event) {
        const auto* subject = static_cast<const api::BattleUnit*>(data);
        event.set<int32_t>(16, subject ? subject->getUID() : 0);
        event.set<uint8_t>(20, isBarricade);
    });
}

void SquadAPITranslator::onUpdate(bool stunned) {
    _emit(BattleEvent::UnitUpdate, int32_t(stunned), [](BattleEvent&) {});
}

void SquadAPITranslator::onAbilityTriggered(int abilityType) {
    _emit(BattleEvent::UnitAbilityTriggered,
          [abilityType](BattleEvent& event) { event.set<int32_t>(16, abilityType); });
}

void SquadAPITranslator::onForcedShot(int value) {
    _emit(BattleEvent::UnitForcedShot, [value](BattleEvent& event) { event.set<int32_t>(16, value); });
}

void SquadAPITranslator::onHitTarget(Team team, gameAPI::Unit::Name name, gameAPI::Unit::Name target,
                                     float fireRate) {
    _emit(BattleEvent::UnitHitTarget, [&](BattleEvent& event) {
        setNamed(event, team, name);
        event.set<float>(24, fireRate);
        event.set<int32_t>(28, int32_t(target));
    });
}

void SquadAPITranslator::onHit(Team team, gameAPI::Unit::Name name) {
    _emit(BattleEvent::UnitHit, [&](BattleEvent& event) { setNamed(event, team, name); });
}

void SquadAPITranslator::onModeFlags(int first, int second) {
    _emit(BattleEvent::UnitFlags, [&](BattleEvent& event) {
        event.set<uint8_t>(16, uint8_t(first));
        event.set<uint8_t>(17, uint8_t(second));
    });
}

void SquadAPITranslator::onBattleStateChanged(BattleState newState, BattleState oldState) {
    if (newState == BattleState::Running && oldState == BattleState::Inited) {
        for (const api::Aura& aura : mUnit.getAuras()) {
            _emit(BattleEvent::UnitAura, [&](BattleEvent& event) {
                AuraRecord record;
                record.attribute = aura.attribute;
                record.positive = aura.positive;
                record.level = aura.level;
                record.value = aura.mValue;
                event.set(16, record);
                event.set<int32_t>(32, int32_t(mUnit.getCurrentTeam()));
            });
        }
    }
    for (SquadTranslator::Listener* listener : mListeners)
        listener->onChangeState(newState, oldState);
}

void SquadAPITranslator::onRemoved() {
    // A health of 0 with the removal flag.
    _emit(BattleEvent::UnitHealth, [](BattleEvent& event) { event.set<uint8_t>(22, 1); });
}

void SquadAPITranslator::onCommanderEnergy(float value) {
    _emit(BattleEvent::UnitCommanderEnergy, [value](BattleEvent& event) { event.set<float>(16, value); });
}

} // namespace battle::proxy
