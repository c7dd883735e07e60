#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"

#include "sources/CommonApi/proto_enum.h"

namespace activity_event::api {

proto_vantor::activity_event::ActivityEventQuestAggregatorType
ActivityEventQuests::aggregatorTypeToProto(AggregatorType type) {
    return static_cast<proto_vantor::activity_event::ActivityEventQuestAggregatorType>(
        VANTOR_ENUM_TO_PROTO(AggregatorType, type, AggregatorType::Num));
}

} // namespace activity_event::api
