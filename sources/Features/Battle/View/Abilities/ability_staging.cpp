#include "sources/Features/Battle/View/Abilities/ability_staging.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <memory>

namespace battle::view::staging {

SquadView* findTarget(int uid) {
    BattlefieldView* field = getBattlefieldView();
    SquadView* targetSquadView = field ? field->findSquadView(uid) : nullptr;
    TOLMAR_SOFT_ASSERT(targetSquadView);
    return targetSquadView;
}

Effect::DynamicParams following(const SquadView& squad, int layer, float scale) {
    Effect::DynamicParams placement(glm::vec2(0.0f), layer);
    placement.time = 0.0f;
    placement.scale = scale;
    placement.target = squad.getHandle();
    return placement;
}

float depthScale(const SquadView& squad) {
    return params::getRoadScale(false, squad.getPosition().y);
}

void launchAttached(SquadView& squad, const EffectDescription& description,
                    const Effect::DynamicParams& placement) {
    if (const std::shared_ptr<Effect> effect = Effect::createAndStart(&description, placement))
        squad.addEffect(effect);
}

} // namespace battle::view::staging
