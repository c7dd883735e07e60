#include "TolmarEngine/native/common/config.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/standin.h"

namespace config {

ConfigMask ConfigMask::all() {
    ConfigMask mask;
    mask.bits[0] = ~uint64_t{0};
    mask.bits[1] = (uint64_t{1} << (100 - 64)) - 1;
    return mask;
}

void init() {
    standin::note("config::init");
}

void shutdown() {
    standin::note("config::shutdown");
}

void checkForUpdates(ConfigMask) {
    int result = 0;
    event::send<event::Id::ConfigsChecked>(&result);
}

void processDownloaded(ConfigMask) {
    ConfigMask applied;
    event::send<event::Id::ConfigsApplied>(&applied);
}

} // namespace config
