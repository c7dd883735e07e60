// What the mark views share: two effects that follow a squad, either made
// when the squad's action queue reaches them (so marks on one squad come one
// after another) or at once on every target of an order. Main thread only;
// the descriptions must outlive the squad view (the views' static lists do);
// queued marks are bound to the squad view, an order's belong to the run lists.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <vector>

namespace battle::view::marks {

// One of the two effects: its description, layer and start delay.
struct Mark {
    const EffectDescription* description = nullptr;
    int layer = 0;
    float delay = 0.0f;
};

// Queues both marks on the squad view of `uid`; false, reported as
// "targetSquadView", when there is none.
bool queueOnSquad(int uid, Mark first, Mark second);

// A several-target order (event 39): on every target found, the list's first
// entry for 3 s and its glow (second entry) after `glowDelay`, both lifted
// while the order's pause lasts. An empty target list and a missing squad
// view are reported.
void markOrderTargets(const battle::BattleEvent& event, const std::vector<EffectDescription>& list,
                      float glowDelay);

} // namespace battle::view::marks
