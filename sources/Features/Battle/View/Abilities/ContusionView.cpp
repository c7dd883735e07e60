#include "sources/Features/Battle/View/Abilities/ContusionView.h"

#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Abilities/squad_marks.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"

namespace battle::view {

namespace {
// Event 34: the hit squad.
constexpr unsigned kTarget = 20;
} // namespace

ContusionView::ContusionView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType ContusionView::getAbilityType() const {
    return gameAPI::AbilityType::Contusion;
}

const std::vector<EffectDescription>& ContusionView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::Contusion, EffectContusion::Params{{{0.0f, -70.0f}}}),
        staging::describe(Effect::Type::Glow,
                          EffectGlow::Params{
                              {155.0f, 155.0f}, 0xFFFA0505u, 0.0f, 0.6f, 0.1f, 1.5f, false, {0.0f, -70.0f}})};
    return list;
}

void ContusionView::_onBulletHit(const battle::BattleEvent& event) {
    const std::vector<EffectDescription>& list = getEffectDescs();
    marks::queueOnSquad(event.get<int32_t>(kTarget), {&list[0], 9023, 0.0f}, {&list[1], 9022, 0.2f});
}

} // namespace battle::view
