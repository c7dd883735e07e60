// How the science journal tells the server what the player did (owner
// actions into the pending batch). Main thread only.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"

namespace scientists_logic::api::protocol {

void action_openScienceJournalItem(gameAPI::Scientist::Name name);
void action_collectScienceJournalReward(gameAPI::Scientist::Name name);

} // namespace scientists_logic::api::protocol
