#include "sources/Context/battle_hooks.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace battle_hooks {
namespace {

Hooks gHooks;

} // namespace

void install(const Hooks& hooks) {
    gHooks = hooks;
}

bool loadAttack(gameAPI::AttackingFeature* feature) {
    return TOLMAR_SOFT_ASSERT(gHooks.loadAttack) && gHooks.loadAttack(feature);
}

// Every mode change resets, before the battle library may be there.
void reset() {
    if (gHooks.reset)
        gHooks.reset();
}

gameAPI::Feature::Type loadedFeature() {
    return gHooks.loadedFeature ? gHooks.loadedFeature() : gameAPI::Feature::Type::Num;
}

void prepareVyxBattle(gameAPI::Feature::Type campaign, unsigned faction) {
    if (gHooks.prepareVyxBattle)
        gHooks.prepareVyxBattle(campaign, faction);
}

} // namespace battle_hooks
