#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "TolmarEngine/native/common/config.h"

namespace video_ads::api {
namespace {
constexpr unsigned kVideoConfig = 67;
} // namespace

plist::Elem getRewardedFeaturesSettings() {
    if (config::getNum() <= static_cast<int>(kVideoConfig))
        return {};
    return plist::Elem(config::get(kVideoConfig)).getElem("rewarded_features_settings");
}

VideoAds* VideoAds::get() {
    static VideoAds instance;
    return &instance;
}

} // namespace video_ads::api
