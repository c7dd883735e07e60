// The owner actions of the battle passes: a checkpoint's reward collected and
// points bought, under the action of the pass's feature type (9, 10, 11 or
// 38). Main thread only; recorded into the next owner-action batch.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>

namespace gameAPI::protocol {

void collectRewardFromBattlePass(gameAPI::Feature::Type pass, uint32_t checkpointIndex, bool isPremium);
void buyBattlePassPoints(gameAPI::Feature::Type pass, uint32_t pointsCount);

} // namespace gameAPI::protocol
