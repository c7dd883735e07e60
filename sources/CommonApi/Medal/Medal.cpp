#include "sources/CommonApi/Medal/Medal.h"

#include "sources/CommonApi/proto_enum.h"

namespace gameAPI {

proto_vantor::MedalType Medal::typeToProto(Type type) {
    return static_cast<proto_vantor::MedalType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

} // namespace gameAPI
