#include "sources/Features/SummonEvent/Api/SummonEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/context.h"

#include <algorithm>

namespace summon_event::api {
namespace {

// The remote config "events_summon_event".
constexpr unsigned kEventConfig = 26;

} // namespace

SummonEvent* SummonEvent::get() {
    return dynamic_cast<SummonEvent*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void SummonEvent::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new SummonEvent; } : nullptr);
}

void SummonEvent::addUnitPoints(gameAPI::Unit::Tier tier) {
    const plist::Elem config(config::getNum() > 0 ? config::get(kEventConfig) : nullptr);
    const int64_t points = config.getElem("points").getElem(gameAPI::Unit::tierToString(tier)).getInt64(0);
    const uint64_t added = static_cast<uint64_t>(std::max<int64_t>(points, 0));
    mPoints = added > UINT64_MAX - mPoints ? UINT64_MAX : mPoints + added;
}

SummonEvent* getSummonEvent() {
    SummonEvent* event = SummonEvent::get();
    return event && event->isRunning() ? event : nullptr;
}

} // namespace summon_event::api
