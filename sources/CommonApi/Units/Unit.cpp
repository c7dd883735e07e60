#include "sources/CommonApi/Units/Unit.h"

#include "sources/CommonApi/proto_enum.h"

namespace gameAPI {

proto_vantor::Faction Unit::factionToProto(Faction faction) {
    return static_cast<proto_vantor::Faction>(VANTOR_ENUM_TO_PROTO(Faction, faction, Faction::Num));
}

proto_vantor::UnitType Unit::nameToProto(Name name) {
    return static_cast<proto_vantor::UnitType>(VANTOR_ENUM_TO_PROTO(Name, name, Name::Num));
}

proto_vantor::UnitClass Unit::typeToProto(Type type) {
    return static_cast<proto_vantor::UnitClass>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

proto_vantor::Parameter Unit::attributeToProto(Attribute attribute) {
    return static_cast<proto_vantor::Parameter>(VANTOR_ENUM_TO_PROTO(Attribute, attribute, Attribute::Num));
}

} // namespace gameAPI
