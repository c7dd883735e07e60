// The mega force ad's gate, reduced to its answer: whether the ad may be shown
// now at a place. Least neighbour: never due unless a test says so. Main
// thread only; nothing is owned.
#pragma once

namespace video_ads::api {

class MegaForceAdsLogic {
public:
    // 0 it may be shown; otherwise the reason (1 any other).
    static int getShowState(int place);

    struct testing {
        // The answer of every place from now on.
        static void setShowState(int state);
        static void reset();
    };
};

} // namespace video_ads::api
