#include "sources/Features/Battle/View/Abilities/SupportAbilityViews.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectBarricadeDust.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/VantorTimer.h"

#include <memory>

namespace battle::view {

using gameAPI::AbilityType;
using Event = battle::BattleEvent;
using Type = Effect::Type;
using staging::depthScale;
using staging::describe;
using staging::findTarget;
using staging::following;
using staging::launchAttached;
using staging::viewClass;

void ability_anchors::supportViews() {}

namespace {

// Payload offsets of the events these views read.
constexpr unsigned kUnitUid = 16;    // events 25, 30, 31
constexpr unsigned kRepairTime = 20; // event 25
constexpr unsigned kFieldPoint = 16; // event 41

constexpr int kBarricadeDepth = 6;

// An order's effect: it starts after `delay`, lifted above the commanders'
// fade until the pause ends.
Effect::DynamicParams ordered(const SquadView& squad, int layer, float scale, float delay, float time,
                              float pauseTime) {
    Effect::DynamicParams placement = following(squad, layer, scale);
    placement.delay = delay;
    placement.delayLeft = delay;
    placement.time = time;
    placement.pauseTime = pauseTime;
    return placement;
}

void launch(const EffectDescription& description, const Effect::DynamicParams& placement) {
    Effect::createAndStart(&description, placement);
}

const EffectGlow::Params kGoldGlow{{200.0f, 200.0f}, 0xFFF8C807u, 0.0f, 0.3f, 0.0f, 1.5f, false,
                                   {0.0f, -95.0f}};
const EffectGlow::Params kGreenGlow{{140.0f, 140.0f}, 0xFF3DFF07u, 0.0f, 0.2f, 0.4f, 1.5f, false,
                                    {0.0f, -30.0f}};
const EffectHeal::Params kHeal{7, 0.1f, 1.0f, 2.0f, {0.0f, -30.0f}};
const EffectSimple::Params kRepairSign{1.0f, true, {0.0f, -30.0f}, true, 1.0f};

std::vector<EffectDescription> moraleDescs() {
    return {describe(Type::Morale, EffectMorale::Params{{0.0f, -95.0f}, 1.0f}),
            describe(Type::Glow, kGoldGlow)};
}

// The wave now and the gold glow after half a second, both on the squad.
void showMorale(SquadView& squad, const std::vector<EffectDescription>& descs) {
    launchAttached(squad, descs[0], following(squad, 9023, 1.0f));
    Effect::DynamicParams glow = following(squad, 9022, 1.0f);
    glow.delayLeft = 0.5f;
    launchAttached(squad, descs[1], glow);
}

// Each squad on the field that the order names.
template <class OnSquad> void forEachTarget(const orders::SeveralTargetsOrder& order, OnSquad&& onSquad) {
    if (!orders::hasTargets(order))
        return;
    for (const int uid : order.targetsUIDs)
        if (SquadView* squad = findTarget(uid))
            onSquad(*squad);
}

// The dust tint of the current battle's country; france's without one.
uint32_t dustColour() {
    const api::BattleContext* context = api::BattleContext::get();
    gameAPI::Country country = context ? context->getCountry() : gameAPI::Country::Num;
    if (country == gameAPI::Country::Num)
        country = gameAPI::Country::France;
    return gameAPI::getCountryColor(country);
}

std::vector<EffectDescription>& dustDescs() {
    static std::vector<EffectDescription> descs{describe(Type::BarricadeDust, EffectBarricadeDust::Params{})};
    return descs;
}

// Rebuilt for every barricade: the tint follows the battle.
const EffectDescription& currentDust() {
    dustDescs() = {describe(Type::BarricadeDust, EffectBarricadeDust::Params{dustColour()})};
    return dustDescs().front();
}

void raiseDust(const glm::vec2& position, int layer) {
    Effect::DynamicParams placement(position, layer);
    placement.time = 0.0f;
    placement.scale = params::getScale();
    launch(currentDust(), placement);
}

const AbilityViewRegistrator gJoined[] = {
    {AbilityType::Morale, viewClass<MoraleView>()},
    {AbilityType::VyxAbilityMorale, viewClass<VYXMoraleView>()},
    {AbilityType::InspirationArtillery, viewClass<InspirationView>()},
    {AbilityType::InspirationInfantry, viewClass<InspirationView>()},
    {AbilityType::InspirationTanks, viewClass<InspirationView>()},
    {AbilityType::Repair, viewClass<RepairView>()},
    {AbilityType::DoubleAttack, viewClass<DoubleAttackView>()},
    {AbilityType::FrenzyArtillery, viewClass<FrenzyView>()},
    {AbilityType::FrenzyInfantry, viewClass<FrenzyView>()},
    {AbilityType::FrenzyTanks, viewClass<FrenzyView>()},
    {AbilityType::Barricade, viewClass<BarricadeView>()},
    {AbilityType::VyxAbilityBarricade, viewClass<VYXBarricadeView>()},
};

} // namespace

// Orders of several types.

void OrderTypeView::_playOrderSound(const char* name, float delay, float pauseTime) {
    mSoundTimer =
        VantorTimer::createBattleTimer([name] { _playSFX(name, 0.0f); }, false, "", pauseTime > 0.0f, delay);
}

// Morale.

const std::vector<EffectDescription>& MoraleView::getEffectDescs() {
    static const std::vector<EffectDescription> descs = moraleDescs();
    return descs;
}

void MoraleView::_onStartAbility(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kUnitUid));
    if (!squad)
        return;
    showMorale(*squad, getEffectDescs());
    _playSFX("Ability_Morale_Boost", 0.0f);
}

const std::vector<EffectDescription>& VYXMoraleView::getEffectDescs() {
    static const std::vector<EffectDescription> descs = moraleDescs();
    return descs;
}

void VYXMoraleView::_onStartOrderSeveralTargets(const Event& event) {
    forEachTarget(orders::readSeveralTargets(event), [](SquadView& squad) {
        showMorale(squad, getEffectDescs());
        _playSFX("Ability_Morale_Boost", 0.0f);
    });
}

// Inspiration.

const std::vector<EffectDescription>& InspirationView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::Glow, kGreenGlow),
        describe(Type::Heal, kHeal),
        describe(Type::Repair, kRepairSign),
        describe(Type::Morale, EffectMorale::Params{{0.0f, -95.0f}, 0.67f}),
        describe(Type::Glow,
                 EffectGlow::Params{
                     {200.0f, 200.0f}, 0xFFF8C807u, 0.0f, 0.3f, 0.0f, 0.75f, false, {0.0f, -95.0f}}),
    };
    return descs;
}

void InspirationView::_onStartOrderSeveralTargets(const Event& event) {
    const orders::SeveralTargetsOrder order = orders::readSeveralTargets(event);
    const float actionTime = order.actionTime;
    const float pauseTime = order.pauseTime;
    const std::vector<EffectDescription>& descs = getEffectDescs();
    const int layer = getOrderZOrder(9022, pauseTime);
    forEachTarget(order, [&](SquadView& squad) {
        const float scale = depthScale(squad);
        launchAttached(squad, descs[0], ordered(squad, layer, scale, 0.5f, actionTime, pauseTime));
        launchAttached(squad, descs[1], ordered(squad, layer + 2, scale, 0.5f, actionTime, pauseTime));
        if (gameAPI::Unit::getTypeByName(squad.getName()) != gameAPI::Unit::Type::Infantry)
            launchAttached(squad, descs[2], ordered(squad, layer + 1, scale, 0.5f, actionTime, pauseTime));
        launchAttached(squad, descs[3], ordered(squad, layer + 1, 1.0f, 0.0f, 0.0f, pauseTime));
        launchAttached(squad, descs[4], ordered(squad, layer, 1.0f, 0.5f, 0.0f, pauseTime));
    });
    const bool infantry = mType == AbilityType::InspirationInfantry;
    _playOrderSound(infantry ? "Battle_Navy_Unit_Heal" : "Ability_Repair", infantry ? 0.1f : 0.2f, pauseTime);
}

// Repair.

const std::vector<EffectDescription>& RepairView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::Glow, kGreenGlow), describe(Type::Heal, kHeal), describe(Type::Repair, kRepairSign)};
    return descs;
}

void RepairView::_onStartAbilityRepair(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kUnitUid));
    if (!squad)
        return;
    const float time = event.get<float>(kRepairTime);
    // The action belongs to the squad view: it never outlives the squad.
    squad->addAction([squad, time] {
        const std::vector<EffectDescription>& descs = getEffectDescs();
        launchAttached(*squad, descs[0], following(*squad, 9022, 1.0f));
        Effect::DynamicParams heal = following(*squad, 9024, 1.0f);
        heal.time = time;
        launchAttached(*squad, descs[1], heal);
        Effect::DynamicParams sign = following(*squad, 9023, 1.0f);
        sign.time = time;
        launchAttached(*squad, descs[2], sign);
    });
    _playSFX("Ability_Repair", 0.0f);
}

// Double attack.

const std::vector<EffectDescription>& DoubleAttackView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::Reload, EffectReload::Params{{{0.0f, -70.0f}}}),
        describe(
            Type::Glow,
            EffectGlow::Params{{200.0f, 200.0f}, 0xFFF8C807u, 0.0f, 0.6f, 0.1f, 1.0f, false, {0.0f, -70.0f}}),
    };
    return descs;
}

void DoubleAttackView::_onStartAbility(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kUnitUid));
    if (!squad)
        return;
    squad->addAction([squad] {
        const std::vector<EffectDescription>& descs = getEffectDescs();
        launchAttached(*squad, descs[0], following(*squad, 9023, 1.0f));
        launchAttached(*squad, descs[1], following(*squad, 9022, 1.0f));
    });
    _playSFX("Ability_Double_Shot", 0.0f);
}

// Frenzy.

const std::vector<EffectDescription>& FrenzyView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::Frenzy, EffectSimple::Params{1.68f, false, {0.0f, -20.0f}, true, 0.5f}),
        describe(Type::FrenzyBuff, EffectSimple::Params{1.68f, true, {0.0f, -20.0f}, true, 0.4f}),
        describe(Type::Glow,
                 EffectGlow::Params{{319.0f, 167.75f}, 0xFFF82A2Au, 0.0f, 0.5f, 0.0f, 1.0f, false, {}}),
        describe(Type::Glow,
                 EffectGlow::Params{{319.0f, 167.75f}, 0xFFF82A2Au, 0.3f, 1.0f, 2.0f, 0.0f, true, {}}),
        describe(Type::ExplosionWave,
                 EffectExplosionWave::Params{1.89f, 2.59f, 1.0f, 0.6f, 0.2f, 1.0f, 0.8f}),
    };
    return descs;
}

void FrenzyView::_onStartOrderSeveralTargets(const Event& event) {
    const orders::SeveralTargetsOrder order = orders::readSeveralTargets(event);
    const float actionTime = order.actionTime;
    const float pauseTime = order.pauseTime;
    const std::vector<EffectDescription>& descs = getEffectDescs();
    const int layer = getOrderZOrder(10, pauseTime);
    forEachTarget(order, [&](SquadView& squad) {
        const float scale = depthScale(squad);
        launch(descs[0], ordered(squad, layer + 3, scale, 0.0f, 2.0f, pauseTime));
        launch(descs[2], ordered(squad, layer + 4, scale, 0.5f, 0.0f, pauseTime));
        launchAttached(squad, descs[1], ordered(squad, layer + 2, scale, 0.5f, actionTime, pauseTime));
        launchAttached(squad, descs[3], ordered(squad, layer + 4, scale, 0.5f, actionTime, pauseTime));
        launch(descs[4], ordered(squad, layer + 4, scale, 0.0f, 0.0f, pauseTime));
    });
    _playOrderSound("Ability_Annihilation", 0.2f, pauseTime);
}

// Barricades.

const std::vector<EffectDescription>& BarricadeView::getEffectDescs() {
    return dustDescs();
}

void BarricadeView::_onStartAbilityBarricade(const Event& event) {
    const SquadView* squad = findTarget(event.get<int32_t>(kUnitUid));
    if (!squad)
        return;
    const glm::vec2 position = squad->getPosition();
    raiseDust(position, params::getLayer(position, kBarricadeDepth));
}

const std::vector<EffectDescription>& VYXBarricadeView::getEffectDescs() {
    return dustDescs();
}

void VYXBarricadeView::_onStartOrderBarricade(const Event& event) {
    const EventPoint point = event.get<EventPoint>(kFieldPoint);
    const glm::vec2 field{point.x, point.y};
    // The depth comes from the field position, as the barricade unit's own does.
    raiseDust(params::toView(field), params::getLayer(field, kBarricadeDepth));
}

} // namespace battle::view
