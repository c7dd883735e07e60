// How the tutorial tells the server which steps the player completed or
// skipped, which mini tutorials ended and that the battle help was read
// (owner actions into the pending batch). Main thread only.
#pragma once

#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>

namespace proto_vantor {
enum MiniTutorialType : int;
} // namespace proto_vantor

namespace tutorial_logic::api::protocol {

void action_completeStep(GlobalStepType step);
// The steps travel only for a global step of at most 26 and a local step
// other than -1 (none); otherwise the skip carries the debug flag alone.
void action_skipTutorial(bool debug, GlobalStepType globalStep, int32_t localStep);
void action_completeMiniTutorial(proto_vantor::MiniTutorialType type);
void action_readBattleHelp();

} // namespace tutorial_logic::api::protocol
