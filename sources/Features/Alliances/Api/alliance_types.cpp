#include "sources/Features/Alliances/Api/alliance_types.h"

#include "sources/CommonApi/proto_enum.h"

namespace alliances::api {

namespace {
// The server's "not set" arrives as -1 and is sent back unchanged, unreported.
constexpr int kNotSet = -1;
} // namespace

proto_vantor::alliance::JoinType joinTypeToProto(int joinType) {
    if (joinType == kNotSet)
        return proto_vantor::alliance::JoinType(0);
    return static_cast<proto_vantor::alliance::JoinType>(VANTOR_ENUM_TO_PROTO(JoinType, joinType, 4));
}

proto_vantor::alliance::MemberType memberTypeToProto(int memberType) {
    if (memberType == kNotSet)
        return proto_vantor::alliance::MemberType(0);
    return static_cast<proto_vantor::alliance::MemberType>(VANTOR_ENUM_TO_PROTO(MemberType, memberType, 3));
}

} // namespace alliances::api
