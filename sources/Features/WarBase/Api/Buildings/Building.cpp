#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include "sources/CommonApi/proto_enum.h"

namespace war_base::api {

proto_vantor::BuildingType Building::typeToProto(Type type) {
    return static_cast<proto_vantor::BuildingType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

} // namespace war_base::api
