#include "sources/Features/VideoAds/Api/VideoType.h"

#include "sources/CommonApi/proto_enum.h"

namespace video_ads::api {

const char* getVideoTypeName(VideoType type) {
    static constexpr const char* kNames[] = {
        "speedup_building", "after_battle", "ad_set",    "ad_quests", "chain_ad_offers",
        "ad_offers",        "summon_unit",  "after_win", "vyx_ads",   "force_ads",
    };
    if (!VANTOR_CHECK_ENUM(VideoType, type, VideoType::Count))
        return "";
    return kNames[static_cast<int>(type)];
}

} // namespace video_ads::api
