#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"

namespace video_ads::ui::lib {
namespace {

std::vector<int>& askedPlaces() {
    static std::vector<int> places;
    return places;
}

} // namespace

bool tryShowMegaForceAd(int place, const AdCallback& /*callback*/, bool /*flag*/) {
    askedPlaces().push_back(place);
    return false;
}

namespace testing {

const std::vector<int>& megaForceAdPlaces() {
    return askedPlaces();
}

void reset() {
    askedPlaces().clear();
}

} // namespace testing

} // namespace video_ads::ui::lib
