#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Profile/PlayerProfile.h"

#include <array>

namespace activity_event::api {
namespace {

constexpr size_t kGroups = static_cast<size_t>(ActivityEventQuests::AggregatorType::Num);

struct Group {
    std::vector<ActivityEventQuests::QuestInfo> quests;
    int64_t updateTimestamp = 0;
};

std::array<bool, kGroups> gQuestsToCollect{};
// The table the tasks are answered from.
std::array<Group, kGroups> gGroups;

const Group* groupOf(ActivityEventQuests::AggregatorType type) {
    if (!VANTOR_CHECK_ENUM(AggregatorType, type, ActivityEventQuests::AggregatorType::Num))
        return nullptr;
    return &gGroups[static_cast<size_t>(type)];
}

ActivityEventQuests::QuestInfo* findQuest(const std::string& id) {
    for (Group& group : gGroups)
        for (ActivityEventQuests::QuestInfo& quest : group.quests)
            if (quest.id == id)
                return &quest;
    return nullptr;
}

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
        return hasQuestsToCollect(AggregatorType::Daily) || hasQuestsToCollect(AggregatorType::Weekly);
    if (!VANTOR_CHECK_ENUM(AggregatorType, type, AggregatorType::Num))
        return false;
    if (gQuestsToCollect[static_cast<size_t>(type)])
        return true;
    for (const QuestInfo& quest : gGroups[static_cast<size_t>(type)].quests)
        if (quest.completed && !quest.collected)
            return true;
    return false;
}

uint32_t ActivityEventQuests::getQuestsCount(AggregatorType type) const {
    const Group* group = groupOf(type);
    return group ? static_cast<uint32_t>(group->quests.size()) : 0;
}

std::vector<ActivityEventQuests::QuestInfo> ActivityEventQuests::getQuests(AggregatorType type) const {
    const Group* group = groupOf(type);
    return group ? group->quests : std::vector<QuestInfo>{};
}

int64_t ActivityEventQuests::getUpdateTimestamp(AggregatorType type) const {
    const Group* group = groupOf(type);
    return group ? group->updateTimestamp : 0;
}

bool ActivityEventQuests::canCollectQuest(const std::string& id) const {
    if (!mOwner || !mOwner->isActive() || mOwner->isFinished())
        return false;
    const QuestInfo* quest = getQuest(id);
    return quest && quest->completed && !quest->collected;
}

bool ActivityEventQuests::collectQuest(const std::string& id) {
    if (!canCollectQuest(id))
        return false;
    QuestInfo* quest = findQuest(id);
    quest->collected = true;
    uint64_t points = quest->points;
    if (mOwner->isPremiumPointsBoxActive()) {
        if (mOwner->getShop().hasAnyGeneralPass())
            points += quest->bonusPoints;
        else
            mOwner->addToPremiumPointsBox(quest->bonusPoints);
    }
    PlayerProfile::get().addResourceWithLimit(
        {ActivityEvent::getPointsResourceType(mOwner->getType()), points});
    event::sendEvent(kPointsAddedEvent);
    return true;
}

const ActivityEventQuests::QuestInfo* ActivityEventQuests::getQuest(const std::string& id) const {
    return findQuest(id);
}

void quests_testing::setQuests(ActivityEventQuests::AggregatorType type,
                               std::vector<ActivityEventQuests::QuestInfo> quests, int64_t updateTimestamp) {
    gGroups.at(static_cast<size_t>(type)) = {std::move(quests), updateTimestamp};
}

void quests_testing::setQuestsToCollect(ActivityEventQuests::AggregatorType type, bool waiting) {
    gQuestsToCollect.at(static_cast<size_t>(type)) = waiting;
}

void quests_testing::reset() {
    gQuestsToCollect.fill(false);
    gGroups = {};
}

} // namespace activity_event::api
