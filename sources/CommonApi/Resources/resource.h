// The kinds of resources the player owns and spends, and their protocol
// numbers. Any thread; plain values.
#pragma once

#include "sources/Context/Protocol/Proto/resources.pb.h"

namespace gameAPI::resource {

// 227 kinds counted from 0; the protocol's ResourceType is one higher.
enum class Type : int {
    Num = 227,
};

// The protocol number of `type`; 0 after a report for a value outside the kinds.
proto_vantor::ResourceType typeToProto(Type type);

} // namespace gameAPI::resource
