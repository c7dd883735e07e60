#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include <memory>

namespace periodic_event::api {
namespace {

std::unique_ptr<PeriodicEvent>& instance() {
    static std::unique_ptr<PeriodicEvent> event;
    return event;
}

} // namespace

PeriodicEvent* PeriodicEvent::get() {
    return instance().get();
}

PeriodicEvent* PeriodicEvent::testing::create() {
    instance() = std::make_unique<PeriodicEvent>();
    return get();
}

void PeriodicEvent::testing::remove() {
    instance().reset();
}

} // namespace periodic_event::api
