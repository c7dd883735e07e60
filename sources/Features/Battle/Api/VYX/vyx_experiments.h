// The VYX battlefield's reads of the "experiments" config (27): an entry by
// its full path, and durations as whole seconds. Main thread; the entries
// stay owned by the config.
#pragma once

#include "TolmarEngine/native/core/plist/plist.h"

namespace battle::api {

// Invalid when the config or the entry is missing.
plist::Elem vyx_experimentsEntry(const char* path);
// The same for an entry the config may leave out by design: its absence is
// not reported as a missing key.
plist::Elem vyx_optionalEntry(const char* path);
// A duration text such as "5s" in whole seconds; `fallback` when absent.
unsigned vyx_experimentsSeconds(const char* path, const char* fallback);
// The entry of the current campaign mission, "<country>" then "<mission>"
// (both counted from 1) in the dictionary at `path`; invalid when missing.
// The dictionary lists only the missions it changes.
plist::Elem vyx_missionEntry(const char* path);

} // namespace battle::api
