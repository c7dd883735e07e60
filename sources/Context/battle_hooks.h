// What the game context asks of the battle library above it: loading the
// battle a feature starts, and forgetting it when the context leaves a mode.
// The game root installs the functions once at start; until then a load is
// reported and fails, a reset does nothing. Main thread only.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

namespace battle_hooks {

struct Hooks {
    // The feature fills a fresh battle setup, which the shared battle context loads.
    bool (*loadAttack)(gameAPI::AttackingFeature* feature) = nullptr;
    void (*reset)() = nullptr;
};

// Replaces every hook; empty ones drop their calls.
void install(const Hooks& hooks);

bool loadAttack(gameAPI::AttackingFeature* feature);
void reset();

} // namespace battle_hooks
