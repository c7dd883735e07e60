#include "sources/Features/Battle/View/Abilities/RestorationView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

using namespace orders;

namespace {

constexpr int kAuraLayer = 9022;
constexpr int kRepairLayer = 9023;
constexpr int kHealLayer = 9024;

// Follows the squad with no start delay and no pause: the squad's own queue decides when.
Effect::DynamicParams onSquad(SquadView& squad, int layer, float time) {
    Effect::DynamicParams placement = place({0.0f, 0.0f}, layer, 0.0f, 0.0f);
    placement.target = squad.getHandle();
    placement.time = time;
    return placement;
}

void heal(SquadView& squad, float actionTime) {
    const std::vector<EffectDescription>& templates = RestorationView::getEffectDescs();
    squad.addEffect(Effect::createAndStart(&templates[2], onSquad(squad, kHealLayer, actionTime)));
    if (gameAPI::Unit::getTypeByName(squad.getName()) != gameAPI::Unit::Type::Infantry)
        squad.addEffect(Effect::createAndStart(&templates[3], onSquad(squad, kRepairLayer, actionTime)));
}

} // namespace

RestorationView::RestorationView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType RestorationView::getAbilityType() const {
    return gameAPI::AbilityType::Restoration;
}

const std::vector<EffectDescription>& RestorationView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::Restoration, UniParam<128u>(EffectSharpshootingAndRestoration::Params{})},
        greenGlow(),
        {Effect::Type::Heal, UniParam<128u>(EffectHeal::Params{7, 0.1f, 1.0f, 2.0f, {0.0f, -30.0f}})},
        {Effect::Type::Repair, UniParam<128u>(simpleRecord(1.0f, true, {0.0f, -30.0f}, true))}};
    return list;
}

void RestorationView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const SeveralTargetsOrder order = readSeveralTargets(event);
    hasTargets(order);
    const int aura = getOrderZOrder(kAuraLayer, order.pauseTime);
    for (const int32_t uid : order.targetsUIDs) {
        SquadView* squad = findTarget(uid);
        if (!squad)
            continue;
        Effect::DynamicParams placement = onSquad(*squad, aura, 3.0f);
        placement.pauseTime = order.pauseTime;
        stage(getEffectDescs()[0], placement);
        placement.layer = aura + 1;
        placement.delay = placement.delayLeft = 0.5f;
        placement.time = 0.0f;
        stage(getEffectDescs()[1], placement);
        // Queued actions of a squad that dies are dropped: a dead squad gets no heal.
        squad->addAction([squad, actionTime = order.actionTime] { heal(*squad, actionTime); });
    }
    _playSFX("Order_Restoration", 0.0f);
}

VYXRestorationView::VYXRestorationView(int ownerId) : RestorationView(ownerId) {}

gameAPI::AbilityType VYXRestorationView::getAbilityType() const {
    return gameAPI::AbilityType::VyxAbilityHeal;
}

} // namespace battle::view
