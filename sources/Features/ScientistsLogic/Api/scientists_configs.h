// What the scientists feature reads of the remote configs. Main thread only;
// config elements stay the config module's.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

namespace scientists_logic::api::configs {

constexpr unsigned kScienceJournalConfig = 44;

// "science_journal"; invalid before the configs have started.
plist::Elem scienceJournalConfig();

} // namespace scientists_logic::api::configs
