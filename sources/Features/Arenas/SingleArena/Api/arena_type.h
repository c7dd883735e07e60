// The single arena's kinds (1 common, 2 gold) as the protocol numbers them.
// Any thread; plain values.
#pragma once

namespace proto_vantor {
enum SingleArenaType : int;
} // namespace proto_vantor

namespace single_arena::api {

// Unchanged below 3; another value is reported and gives the undefined kind.
proto_vantor::SingleArenaType arenaTypeToProto(int arenaType);

} // namespace single_arena::api
