// The offer wall of the video ads. Least neighbour: the base pages ask it to
// refresh itself and it has nothing to refresh. Main thread only.
#pragma once

namespace video_ads::api {

class TapjoyLogic {
public:
    static void refresh() {}
};

} // namespace video_ads::api
