#include "sources/Features/VideoAds/Api/AdLogic.h"

#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Internal/AdsPlayer.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <string>

namespace video_ads::api {

AdLogic::Extra::Extra() : mDict(plist::createElement(plist::tDict, "extra", nullptr, false)) {}

AdLogic::Extra::~Extra() {
    mDict.destroy();
}

bool AdLogic::_isPayer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getAccount().isBuyer();
}

plist::Elem AdLogic::_setting(const char* path) {
    return VideoAds::getRewardedFeaturesSettings().getElemByPath(path);
}

uint32_t AdLogic::_duration(plist::Elem elem, const char* fallback) {
    return tools::parseTimeIntervalSec(elem.isValid() ? elem.getString(fallback) : fallback);
}

plist::Elem AdLogic::_writeVideoStart(PlayerSave& save, const String& saveKey, const String& videoId) {
    save.removeElement(saveKey.data(), "");
    std::string name;
    plist::Elem holder = save.addElement(saveKey.data(), "", name);
    if (!holder.isValid())
        return {};
    plist::Elem node = holder.addDict(name.c_str());
    node.addString("videoId", videoId.data());
    auto* timestamp =
        static_cast<plist::Int64*>(plist::createElement(plist::tInt64, "timestamp", nullptr, false));
    timestamp->setValue(api_tools::getServerTime());
    plist::Serializable::addElem(node.get(), timestamp);
    save._onChanged();
    return node;
}

void AdLogic::saveVideoStart(PlayerSave& save, const String& saveKey, VideoType, const String& videoId,
                             plist::Elem) {
    _writeVideoStart(save, saveKey, videoId);
}

bool AdLogic::canApplyReward(VideoType, plist::Elem saved) {
    if (saved.getElem("videoId").getString("")[0] == '\0')
        return false;
    const int64_t wait = VideoAds::getRewardedFeaturesSettings()
                             .getElem("min_time_after_start_video_for_apply_reward")
                             .getInt(10);
    return api_tools::getServerTime() >= saved.getElem("timestamp").getInt64(0) + wait;
}

void AdLogic::fillWatchVideo(VideoType type, plist::Elem saved, proto_vantor::WatchVideo& watch) {
    watch.set_video_type(AdsPlayer::toProto(type));
    watch.set_video_id(saved.getElem("videoId").getString(""));
}

} // namespace video_ads::api
