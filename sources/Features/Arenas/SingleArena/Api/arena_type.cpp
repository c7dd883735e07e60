#include "sources/Features/Arenas/SingleArena/Api/arena_type.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"

namespace single_arena::api {

proto_vantor::SingleArenaType arenaTypeToProto(int arenaType) {
    return VANTOR_CHECK_ENUM(ArenaType, arenaType, 3) ? static_cast<proto_vantor::SingleArenaType>(arenaType)
                                                      : proto_vantor::SINGLE_ARENA_TYPE_UNDEFINED;
}

} // namespace single_arena::api
