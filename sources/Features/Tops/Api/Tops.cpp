#include "sources/Features/Tops/Api/Tops.h"

#include "sources/CommonApi/proto_enum.h"

namespace tops::api {

proto_vantor::TopType Tops::typeToProto(TopType type) {
    return static_cast<proto_vantor::TopType>(VANTOR_ENUM_TO_PROTO(TopType, type, TopType::Num));
}

} // namespace tops::api
