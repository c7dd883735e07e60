// What the owner enter asks of other game modules: the high-definition
// content choice, the watched videos not yet reported (a hook), and the unit power
// calculator the configs feed. Main thread only; nothing
// returned is owned by the caller.
#pragma once

namespace proto_vantor {
class OwnerEnterRequest;
}

namespace downloader::api {
// Whether high-definition content is chosen; it never is.
bool isHDEnabled();
} // namespace downloader::api

namespace video_ads::api {
// Adds the videos watched but not yet reported, through the filler the
// video-ads group installs at start; none without it.
void addWatchedVideos(proto_vantor::OwnerEnterRequest& request);
using WatchedVideosFiller = void (*)(proto_vantor::OwnerEnterRequest& request);
void setWatchedVideosFiller(WatchedVideosFiller filler);
} // namespace video_ads::api

namespace gameAPI::power_calculator {
// The calculator lives above the context: the game root installs its start
// and stop; without them only the started flag moves.
using Step = void (*)();
void setSteps(Step start, Step stop);
bool isStarted();
// Follows the remote configs its coefficients come from.
void start();
void stop();
} // namespace gameAPI::power_calculator
