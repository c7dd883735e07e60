// The alliance feature's join and member types as the protocol numbers them.
// Any thread; plain values.
#pragma once

namespace proto_vantor::alliance {
enum JoinType : int;
enum MemberType : int;
} // namespace proto_vantor::alliance

namespace alliances::api {

// 0 open, 1 closed, 2 by request, 3 stopped: sent one higher; -1 (the
// server's not set) is sent as not set; another value is reported and sent
// as not set.
proto_vantor::alliance::JoinType joinTypeToProto(int joinType);
// 0 leader, 1 vice leader, 2 regular member: sent one higher; -1 as for
// the join type; another value is reported and sent as not set.
proto_vantor::alliance::MemberType memberTypeToProto(int memberType);

} // namespace alliances::api
