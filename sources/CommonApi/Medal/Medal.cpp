#include "sources/CommonApi/Medal/Medal.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace gameAPI {

proto_vantor::MedalType Medal::typeToProto(Type type) {
    return static_cast<proto_vantor::MedalType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

Unit::MedalSlot Medal::getSlot(Type type) {
    static constexpr int kAttackTypes[] = {2, 3, 6, 7, 10, 11, 14, 15, 17, 19, 21, 22};
    const bool attack = std::find(std::begin(kAttackTypes), std::end(kAttackTypes), static_cast<int>(type)) !=
                        std::end(kAttackTypes);
    return attack ? Unit::MedalSlot::Attack : Unit::MedalSlot::Defence;
}

} // namespace gameAPI
