#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include <array>

namespace activity_event::api {
namespace {

std::array<bool, static_cast<size_t>(ActivityEventQuests::AggregatorType::Num)> gQuestsToCollect{};

} // namespace

proto_vantor::activity_event::ActivityEventQuestAggregatorType
ActivityEventQuests::aggregatorTypeToProto(AggregatorType type) {
    return static_cast<proto_vantor::activity_event::ActivityEventQuestAggregatorType>(
        VANTOR_ENUM_TO_PROTO(AggregatorType, type, AggregatorType::Num));
}

bool ActivityEventQuests::load(const proto_vantor::activity_event::ActivityEventQuests&) {
    mCalls.push_back({"load", true});
    return true;
}

bool ActivityEventQuests::loadList(
    const google::protobuf::RepeatedPtrField<proto_vantor::activity_event::ActivityEventQuest>&) {
    mCalls.push_back({"loadList", true});
    return true;
}

void ActivityEventQuests::setEnabled(bool enabled) {
    mEnabled = enabled;
    mCalls.push_back({"setEnabled", enabled});
}

void ActivityEventQuests::setRepeatable(bool repeatable) {
    mCalls.push_back({"setRepeatable", repeatable});
}

void ActivityEventQuests::setAutoCollect(bool autoCollect) {
    mCalls.push_back({"setAutoCollect", autoCollect});
}

bool ActivityEventQuests::hasQuestsToCollect(AggregatorType type) const {
    if (!mOwner || !mOwner->isActive() || mOwner->isFinished())
        return false;
    if (type == AggregatorType::Num)
        return gQuestsToCollect[0] || gQuestsToCollect[1];
    if (!VANTOR_CHECK_ENUM(AggregatorType, type, AggregatorType::Num))
        return false;
    return gQuestsToCollect[static_cast<size_t>(type)];
}

void quests_testing::setQuestsToCollect(ActivityEventQuests::AggregatorType type, bool waiting) {
    gQuestsToCollect.at(static_cast<size_t>(type)) = waiting;
}

void quests_testing::reset() {
    gQuestsToCollect.fill(false);
}

} // namespace activity_event::api
