#include "sources/Features/Quests/Api/Quest.h"

#include "sources/CommonApi/proto_enum.h"

namespace quests::api {

proto_vantor::QuestAggregatorType Quest::aggregatorTypeToProto(AggregatorType type) {
    return static_cast<proto_vantor::QuestAggregatorType>(
        VANTOR_ENUM_TO_PROTO(AggregatorType, type, AggregatorType::Num));
}

} // namespace quests::api
