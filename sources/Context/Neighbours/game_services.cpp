#include "sources/Context/Neighbours/game_services.h"

namespace downloader::api {
bool isHDEnabled() {
    return false;
}
} // namespace downloader::api

namespace video_ads::api {
namespace {
WatchedVideosFiller gWatchedVideosFiller = nullptr;
} // namespace

void addWatchedVideos(proto_vantor::OwnerEnterRequest& request) {
    if (gWatchedVideosFiller)
        gWatchedVideosFiller(request);
}

void setWatchedVideosFiller(WatchedVideosFiller filler) {
    gWatchedVideosFiller = filler;
}
} // namespace video_ads::api

namespace gameAPI::power_calculator {
namespace {
bool gStarted = false;
Step gStart = nullptr;
Step gStop = nullptr;
} // namespace

void setSteps(Step start, Step stop) {
    gStart = start;
    gStop = stop;
}
bool isStarted() {
    return gStarted;
}
void start() {
    gStarted = true;
    if (gStart)
        gStart();
}
void stop() {
    if (gStarted && gStop)
        gStop();
    gStarted = false;
}
} // namespace gameAPI::power_calculator
