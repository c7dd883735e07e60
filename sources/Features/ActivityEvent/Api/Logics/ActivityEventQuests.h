// The activity events' tasks: their kinds, a task's progress as the server
// is told it, the kinds' protocol numbers, and the event's hold on its task
// lists (loading, switching on and off, the summon variant's flags, whether
// a task waits to be collected). Main thread only; the owning event owns
// its tasks.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
template <class T> class RepeatedPtrField;
} // namespace google::protobuf

namespace proto_vantor::activity_event {
enum ActivityEventQuestAggregatorType : int;
class ActivityEventQuest;
class ActivityEventQuests;
} // namespace proto_vantor::activity_event

namespace activity_event::api {

class ActivityEvent;

class ActivityEventQuests {
public:
    // Sent after a collected task paid its points.
    static constexpr unsigned short kPointsAddedEvent = 299;
    // Sent when a task group was reloaded, with the group's index (int).
    static constexpr unsigned short kQuestsReloadedEvent = 197;

    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Num = 2,
    };

    // One quest's progress and what it pays.
    struct QuestInfo {
        std::string id;
        AggregatorType aggregatorType = AggregatorType::Daily;
        uint32_t counter = 0;
        gameAPI::QuestEvent::Type type = gameAPI::QuestEvent::Type::Num;
        uint32_t condition = 0;
        uint32_t param = 0;
        uint32_t points = 0;
        // Paid into the premium points box while it is active.
        uint32_t bonusPoints = 0;
        bool completed = false;
        bool collected = false;
    };

    // What the owner did with its tasks, in order: "load", "loadList",
    // "setEnabled", "setRepeatable", "setAutoCollect" with the value given.
    struct Call {
        std::string what;
        bool value = false;
    };

    explicit ActivityEventQuests(ActivityEvent* owner) : mOwner(owner) {}

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::activity_event::ActivityEventQuestAggregatorType
    aggregatorTypeToProto(AggregatorType type);

    // The event's daily and weekly groups; always true.
    bool load(const proto_vantor::activity_event::ActivityEventQuests& message);
    // The summon event's tasks as one group; always true.
    bool loadList(
        const google::protobuf::RepeatedPtrField<proto_vantor::activity_event::ActivityEventQuest>& quests);
    void setEnabled(bool enabled);
    void setRepeatable(bool repeatable);
    void setAutoCollect(bool autoCollect);
    bool isEnabled() const { return mEnabled; }

    // Whether a task of the group (Num: of either) waits to be collected,
    // as set for the group; false while the owner is not running or is in
    // its collection phase.
    bool hasQuestsToCollect(AggregatorType type) const;

    uint32_t getQuestsCount(AggregatorType type) const;
    // A copy of the group's tasks.
    std::vector<QuestInfo> getQuests(AggregatorType type) const;
    // The server time at which the group renews.
    int64_t getUpdateTimestamp(AggregatorType type) const;
    // Completed, not collected, and the owner running before its end.
    bool canCollectQuest(const std::string& id) const;
    // Marks the task collected and pays its points (the bonus into the
    // premium points box while that is active and no pass is owned, else
    // with the points), then sends kPointsAddedEvent.
    bool collectQuest(const std::string& id);
    // Null for an id in neither group.
    const QuestInfo* getQuest(const std::string& id) const;

    ActivityEvent* getOwner() const { return mOwner; }
    const std::vector<Call>& calls() const { return mCalls; }

private:
    ActivityEvent* mOwner;
    bool mEnabled = false;
    std::vector<Call> mCalls;
};

namespace quests_testing {
// The answers of hasQuestsToCollect by group; all false at start and after
// reset.
void setQuestsToCollect(ActivityEventQuests::AggregatorType type, bool waiting);
// The tasks of the group and the time it renews; empty and 0 at start and
// after reset.
void setQuests(ActivityEventQuests::AggregatorType type, std::vector<ActivityEventQuests::QuestInfo> quests,
               int64_t updateTimestamp);
void reset();
} // namespace quests_testing

} // namespace activity_event::api
