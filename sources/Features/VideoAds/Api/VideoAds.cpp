#include "sources/Features/VideoAds/Api/VideoAds.h"

namespace video_ads::api {

VideoAds* VideoAds::get() {
    static VideoAds instance;
    return &instance;
}

} // namespace video_ads::api
