#include "sources/Features/SummonEvent/Api/SummonEvent.h"

namespace summon_event::api {

void SummonEvent::addUnitPoints(gameAPI::Unit::Tier) {}

SummonEvent* getSummonEvent() {
    return nullptr;
}

} // namespace summon_event::api
