// The events' rows: the summon event and the two activity events.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"

#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

const summon_event::api::SummonEvent* activeSummonEvent() {
    const summon_event::api::SummonEvent* event = summon_event::api::SummonEvent::get();
    return event && event->isActive() ? event : nullptr;
}

bool summonEventReward(uint32_t) {
    const summon_event::api::SummonEvent* event = activeSummonEvent();
    return event && event->hasRewardToCollect();
}

bool summonEventNew(uint32_t) {
    const summon_event::api::SummonEvent* event = activeSummonEvent();
    return event && !event->isUpdateSeen();
}

// The two activity events; rows 95 to 100 ask the first, 103 to 105 the
// summon one.
activity_event::api::ActivityEvent* activityEvent() {
    return activity_event::api::ActivityEvent::get();
}
activity_event::api::ActivityEvent* activityEventSummon() {
    return activity_event::api::ActivityEventSummon::get();
}
using ActivityEventGetter = activity_event::api::ActivityEvent* (*)();

// What each activity event row asks of a running event, in the rows' order.
enum class EventAsk {
    New,
    CheckpointReward,
    RatingsReward,
    QuestsReward,
    DailyQuestsReward,
    WeeklyQuestsReward
};

template <ActivityEventGetter getEvent, EventAsk ask> bool activityEventCondition(uint32_t) {
    using Aggregator = activity_event::api::ActivityEventQuests::AggregatorType;
    activity_event::api::ActivityEvent* event = getEvent();
    if (!event || !event->isRunning())
        return false;
    switch (ask) {
    case EventAsk::New:
        return !event->isUpdateSeen();
    case EventAsk::CheckpointReward:
        return event->hasRewardToCollect();
    case EventAsk::RatingsReward:
        return event->getRatings().canCollectReward();
    case EventAsk::QuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Num);
    case EventAsk::DailyQuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Daily);
    case EventAsk::WeeklyQuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Weekly);
    }
    return false;
}

// The rows of an activity event from `first` on, one per ask.
template <ActivityEventGetter getEvent, EventAsk... asks>
void setActivityEventRows(Table& rows, Possibility first) {
    uint32_t row = first;
    ((rows[row++] = &activityEventCondition<getEvent, asks>), ...);
}

} // namespace

void setEventRows(Table& rows) {
    rows[SummonEventReward] = &summonEventReward;
    rows[SummonEventNew] = &summonEventNew;
    setActivityEventRows<&activityEvent, EventAsk::New, EventAsk::CheckpointReward, EventAsk::RatingsReward,
                         EventAsk::QuestsReward, EventAsk::DailyQuestsReward, EventAsk::WeeklyQuestsReward>(
        rows, ActivityEventNew);
    setActivityEventRows<&activityEventSummon, EventAsk::New, EventAsk::CheckpointReward,
                         EventAsk::RatingsReward>(rows, ActivityEventSummonNew);
}

} // namespace notifications_logic::api::possibility_rows
