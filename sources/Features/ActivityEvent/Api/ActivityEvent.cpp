#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/context.h"

#include <algorithm>

namespace activity_event::api {
namespace {

// The remote config "events_activity_event".
constexpr unsigned kEventConfig = 23;

constexpr const char* kActivityNames[] = {
    "campaign_battle_win",
    "second_campaign_battle_win",
    "event_battle_win",
    "spies_battle_win",
    "idle_quest",
    "fast_reward",
    "single_arena_battle_win",
    "activity_reward",
    "event_safe1",
    "event_safe2",
    "event_safe3",
    "daily_quest",
    "weekly_quest",
};
static_assert(std::size(kActivityNames) == static_cast<size_t>(gameAPI::RewardedActivityType::Num));

template <class T> void registerAs(bool registered) {
    gameAPI::features::registerConstructor(
        T::kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new T; } : nullptr);
}

template <class T> T* feature() {
    return dynamic_cast<T*>(gameAPI::context::getFeatureByType(T::kFeatureType));
}

} // namespace

ActivityEvent* ActivityEvent::get() {
    return feature<ActivityEvent>();
}

void ActivityEvent::registerFeature(bool registered) {
    registerAs<ActivityEvent>(registered);
}

uint64_t ActivityEvent::getActivityPoints(gameAPI::RewardedActivityType kind) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::RewardedActivityType, kind, gameAPI::RewardedActivityType::Num))
        return 0;
    const plist::Elem config(config::getNum() > 0 ? config::get(kEventConfig) : nullptr);
    const int64_t points =
        config.getElem("activity_points").getElem(kActivityNames[static_cast<size_t>(kind)]).getInt64(0);
    return static_cast<uint64_t>(std::max<int64_t>(points, 0));
}

ActivityEventSummon* ActivityEventSummon::get() {
    return feature<ActivityEventSummon>();
}

void ActivityEventSummon::registerFeature(bool registered) {
    registerAs<ActivityEventSummon>(registered);
}

} // namespace activity_event::api
