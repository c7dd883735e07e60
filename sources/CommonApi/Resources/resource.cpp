#include "sources/CommonApi/Resources/resource.h"

#include "sources/CommonApi/proto_enum.h"

namespace gameAPI::resource {

proto_vantor::ResourceType typeToProto(Type type) {
    return static_cast<proto_vantor::ResourceType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

} // namespace gameAPI::resource
