#include "sources/Features/Alliances/Api/alliance_types.h"

#include "sources/CommonApi/proto_enum.h"

namespace alliances::api {

proto_vantor::alliance::JoinType joinTypeToProto(int joinType) {
    return static_cast<proto_vantor::alliance::JoinType>(VANTOR_ENUM_TO_PROTO(JoinType, joinType, 4));
}

proto_vantor::alliance::MemberType memberTypeToProto(int memberType) {
    return static_cast<proto_vantor::alliance::MemberType>(VANTOR_ENUM_TO_PROTO(MemberType, memberType, 3));
}

} // namespace alliances::api
