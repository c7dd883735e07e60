#include "sources/Features/Battle/Api/battle_registration.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

namespace battle::api {
namespace {

bool loadAttack(gameAPI::AttackingFeature* feature) {
    AttackContext attackContext;
    feature->fillBattleContext(attackContext);
    return TOLMAR_SOFT_ASSERT(battle::api::BattleContext::get()->load(feature, attackContext));
}

void resetContext() {
    BattleContext::get()->reset();
}

gameAPI::Feature::Type loadedFeature() {
    return BattleContext::get()->getFeatureType();
}

} // namespace

void registerContextHooks(bool install) {
    battle_hooks::install(install ? battle_hooks::Hooks{&loadAttack, &resetContext, &loadedFeature,
                                                        &vyx_current_battle_context::init}
                                  : battle_hooks::Hooks{});
}

} // namespace battle::api
