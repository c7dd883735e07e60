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
    event::sendEvent(30, &result);
}

void processDownloaded(ConfigMask) {
    ConfigMask applied;
    event::sendEvent(31, &applied);
}

} // namespace config
