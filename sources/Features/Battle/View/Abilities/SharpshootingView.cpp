#include "sources/Features/Battle/View/Abilities/SharpshootingView.h"

#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Abilities/squad_marks.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"

namespace battle::view {

namespace {
// The glow waits for the sparks' first burst.
constexpr float kGlowDelay = 0.5f;
} // namespace

SharpshootingView::SharpshootingView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType SharpshootingView::getAbilityType() const {
    return gameAPI::AbilityType::Sharpshooting;
}

const std::vector<EffectDescription>& SharpshootingView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::Sharpshooting, EffectSharpshootingAndRestoration::Params{}),
        staging::describe(
            Effect::Type::Glow,
            EffectGlow::Params{
                {200.0f, 200.0f}, 0xFFCD6600u, 0.0f, 0.6f, 0.0f, 0.75f, false, {0.0f, -70.0f}})};
    return list;
}

void SharpshootingView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    marks::markOrderTargets(event, getEffectDescs(), kGlowDelay);
    _playSFX("Order_Sharpshooting", 0.0f);
}

} // namespace battle::view
