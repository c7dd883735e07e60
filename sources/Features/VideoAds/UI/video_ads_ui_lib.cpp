#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"

namespace video_ads::ui::lib {
namespace {

struct Asks {
    std::vector<int> places;
    bool shown = false;
    AdCallback callback;
};

Asks& asks() {
    static Asks state;
    return state;
}

} // namespace

bool tryShowMegaForceAd(int place, const AdCallback& callback, bool /*flag*/) {
    asks().places.push_back(place);
    if (asks().shown)
        asks().callback = callback;
    return asks().shown;
}

namespace testing {

const std::vector<int>& megaForceAdPlaces() {
    return asks().places;
}

void setMegaForceAdShown(bool shown) {
    asks().shown = shown;
}

const AdCallback& lastMegaForceAdCallback() {
    return asks().callback;
}

void reset() {
    asks() = Asks();
}

} // namespace testing

} // namespace video_ads::ui::lib
