#include "sources/Features/Battle/Api/battle_registration.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Features/Battle/Api/BattleContext.h"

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

} // namespace

void registerContextHooks(bool install) {
    battle_hooks::install(install ? battle_hooks::Hooks{&loadAttack, &resetContext} : battle_hooks::Hooks{});
}

} // namespace battle::api
