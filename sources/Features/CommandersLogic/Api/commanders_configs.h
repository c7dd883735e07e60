// What the commander logics read of their neighbours: the remote configs by
// index and the Military Academy's level. Main thread only; config elements
// stay the config module's.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdint>

namespace commanders_logic::api::configs {

constexpr unsigned kCommandersConfig = 14;
constexpr unsigned kCommandersSummonConfig = 17;
constexpr unsigned kExperimentsConfig = 27;

// Invalid before the configs have started.
plist::Elem remoteConfig(unsigned index);

// The highest level among the player's Military Academies (0 for none);
// false without the war base feature.
bool getAcademyLevel(uint32_t& level);

} // namespace commanders_logic::api::configs
