#include "sources/Features/VideoAds/Api/MegaForceAdsLogic.h"

namespace video_ads::api {
namespace {

// Not due: the reason that is none of the others.
constexpr int kNotDue = 1;

int& showState() {
    static int state = kNotDue;
    return state;
}

} // namespace

int MegaForceAdsLogic::getShowState(int /*place*/) {
    return showState();
}

void MegaForceAdsLogic::testing::setShowState(int state) {
    showState() = state;
}

void MegaForceAdsLogic::testing::reset() {
    showState() = kNotDue;
}

} // namespace video_ads::api
