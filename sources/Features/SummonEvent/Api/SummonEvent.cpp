#include "sources/Features/SummonEvent/Api/SummonEvent.h"

#include <memory>

namespace summon_event::api {
namespace {

std::unique_ptr<SummonEvent>& instance() {
    static std::unique_ptr<SummonEvent> event;
    return event;
}

} // namespace

SummonEvent* SummonEvent::get() {
    return instance().get();
}

void SummonEvent::addUnitPoints(gameAPI::Unit::Tier) {}

SummonEvent* SummonEvent::testing::create() {
    instance() = std::make_unique<SummonEvent>();
    return get();
}

void SummonEvent::testing::remove() {
    instance().reset();
}

SummonEvent* getSummonEvent() {
    return SummonEvent::get();
}

} // namespace summon_event::api
