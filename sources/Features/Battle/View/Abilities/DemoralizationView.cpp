#include "sources/Features/Battle/View/Abilities/DemoralizationView.h"

#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Abilities/squad_marks.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"

namespace battle::view {

namespace {
// Event 34: the hit squad.
constexpr unsigned kTarget = 20;
} // namespace

DemoralizationView::DemoralizationView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType DemoralizationView::getAbilityType() const {
    return gameAPI::AbilityType::Demoralization;
}

const std::vector<EffectDescription>& DemoralizationView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::Demoralization, EffectDemoralization::Params{{{0.0f, -70.0f}}}),
        staging::describe(Effect::Type::Glow,
                          EffectGlow::Params{
                              {200.0f, 200.0f}, 0xFFFA0505u, 0.0f, 0.6f, 2.0f, 3.0f, false, {0.0f, -65.0f}})};
    return list;
}

void DemoralizationView::_onBulletHit(const battle::BattleEvent& event) {
    const std::vector<EffectDescription>& list = getEffectDescs();
    if (marks::queueOnSquad(event.get<int32_t>(kTarget), {&list[0], 9023, 0.0f}, {&list[1], 9022, 0.0f}))
        _playSFX("Ability_Demoralised", 0.0f);
}

} // namespace battle::view
