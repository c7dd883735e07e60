#include "sources/Features/Battle/View/Abilities/AssistView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

using staging::following;
using staging::launchAttached;

namespace {

// Event 37: the assisting squad and the assisted one (0 for none).
constexpr unsigned kOwner = 16;
constexpr unsigned kTarget = 20;

enum Entry { kAssist, kDisorientedAssist, kOrangeGlow, kRedGlow };

// The animation now, both glows together `glowDelay` later.
void showAssist(SquadView& squad, Entry animation, float glowDelay) {
    const std::vector<EffectDescription>& list = AssistView::getEffectDescs();
    launchAttached(squad, list[animation], following(squad, 9023, 1.0f));
    Effect::DynamicParams glow = following(squad, 9022, 1.0f);
    glow.delayLeft = glowDelay;
    launchAttached(squad, list[kOrangeGlow], glow);
    launchAttached(squad, list[kRedGlow], glow);
}

} // namespace

AssistView::AssistView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType AssistView::getAbilityType() const {
    return gameAPI::AbilityType::Assist;
}

const std::vector<EffectDescription>& AssistView::getEffectDescs() {
    const auto glow = [](uint32_t colour) {
        return staging::describe(
            Effect::Type::Glow,
            EffectGlow::Params{{300.0f, 300.0f}, colour, 0.0f, 0.3f, 0.0f, 0.5f, false, {0.0f, -85.0f}});
    };
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::Assist, EffectAssist::Params{{0.0f, -95.0f}, true}),
        staging::describe(Effect::Type::Assist, EffectAssist::Params{{0.0f, -95.0f}, false}),
        glow(0xFFCF7500u), glow(0xFFCF0000u)};
    return list;
}

void AssistView::_onStartAbilityAssist(const battle::BattleEvent& event) {
    BattlefieldView* field = getBattlefieldView();
    SquadView* ownerSquadView = field ? field->findSquadView(event.get<int32_t>(kOwner)) : nullptr;
    // The actions belong to their squad view: none outlives its squad.
    if (TOLMAR_SOFT_ASSERT(ownerSquadView))
        ownerSquadView->addAction([squad = ownerSquadView] { showAssist(*squad, kAssist, 0.9f); });
    const int32_t target = event.get<int32_t>(kTarget);
    if (target == 0)
        return;
    if (SquadView* squad = staging::findTarget(target))
        squad->addAction([squad] { showAssist(*squad, kDisorientedAssist, 1.6f); });
}

} // namespace battle::view
