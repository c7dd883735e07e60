#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include "sources/CommonApi/proto_enum.h"

namespace rewards_logic::api {

proto_vantor::rewards::VipSafeTypes SafeBox::typeToProto(Type type) {
    return static_cast<proto_vantor::rewards::VipSafeTypes>(
        VANTOR_ENUM_TO_PROTO(SafeBox::Type, type, Type::Num));
}

} // namespace rewards_logic::api
