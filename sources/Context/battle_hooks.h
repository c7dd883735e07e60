// What the game context and the page context ask of the battle library above
// them: loading the battle a feature starts, forgetting it when the context
// leaves a mode, the feature of the battle loaded and the VYX battle's set-up
// before its page opens. The game root installs the functions once at start;
// until then a load is reported and fails, no battle is loaded and the rest
// does nothing. Main thread only.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

namespace battle_hooks {

struct Hooks {
    // The feature fills a fresh battle setup, which the shared battle context loads.
    bool (*loadAttack)(gameAPI::AttackingFeature* feature) = nullptr;
    void (*reset)() = nullptr;
    // The feature of the battle the shared context holds.
    gameAPI::Feature::Type (*loadedFeature)() = nullptr;
    // Readies the VYX battle of a campaign of that type, of that faction.
    void (*prepareVyxBattle)(gameAPI::Feature::Type campaign, unsigned faction) = nullptr;
};

// Replaces every hook; empty ones drop their calls.
void install(const Hooks& hooks);

bool loadAttack(gameAPI::AttackingFeature* feature);
void reset();
// Type::Num without the battle library.
gameAPI::Feature::Type loadedFeature();
void prepareVyxBattle(gameAPI::Feature::Type campaign, unsigned faction);

} // namespace battle_hooks
