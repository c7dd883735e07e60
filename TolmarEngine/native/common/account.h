// Stand-in for the account, whose id counts as known: start and stop are noted
// in the stand-in journal until the real module replaces it. Main thread only.
#pragma once

namespace account {
void init();
void shutdown();
// Sends AccountIdSet at once: the account id is known.
bool authenticate();
} // namespace account
