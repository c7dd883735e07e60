// The single arena's kinds (1 common, 2 gold) as the protocol numbers them.
// Any thread; plain values.
#pragma once

#include "sources/Context/Protocol/Proto/single_arena.pb.h"

namespace single_arena::api {

// Unchanged below 3; another value is reported and gives the undefined kind.
proto_vantor::SingleArenaType arenaTypeToProto(int arenaType);

} // namespace single_arena::api
