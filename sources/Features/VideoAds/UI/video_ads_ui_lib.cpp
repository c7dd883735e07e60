#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"

namespace video_ads::ui::lib {

bool tryShowMegaForceAd(int /*place*/, const AdCallback& /*callback*/, bool /*flag*/) {
    return false;
}

} // namespace video_ads::ui::lib
