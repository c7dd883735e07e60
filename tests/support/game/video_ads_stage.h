// The video-ads feature over a scripted platform, for tests of it and of its
// callers: the feature registered for the owner enter, a "video" config with a
// ready rewarded placement ("rw", named "rewarded") and a ready interstitial
// forced one ("fi", "forced") that the segment "seg" names, video data loaded
// as an enter or a partial update would, and show results handed in by the
// test. Main thread only; one stage at a time, alive for the test.
#pragma once

#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/scripted_ads.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game_test {

class VideoAdsStage {
public:
    static constexpr unsigned kVideoConfig = 67;

    VideoAdsStage() {
        video_ads::api::VideoAds::registerFeature();
        ads::setNetworkNames({"Unity", "AdMob", "Tapligh", "Facebook", "AppLovin", "Appodeal", "Yandex",
                              "Telegram", "VK", "Gamepush"});
        platform.install();
        platform.readyAtOnce = {"rw", "fi"};
    }
    ~VideoAdsStage() {
        video_ads::api::VideoAds::registerFeature(false);
        ads::setNetworkNames({});
        ScriptedAds::current() = nullptr;
    }
    VideoAdsStage(const VideoAdsStage&) = delete;
    VideoAdsStage& operator=(const VideoAdsStage&) = delete;

    // The "video" config with `extra` merged over the placements' settings;
    // after the context's start, which reloads the bundle's configs.
    static void configure(const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json video = {{"segments",
                                 {{"seg",
                                   {{"force_videos", {{"placement_name", "forced"}}},
                                    {"force_videos_missions", {{"placement_name", "forced"}}},
                                    {"rewarded_videos", {{"placement_name", "rewarded"}}}}}}},
                                {"rewarded_features_settings", nlohmann::json::object()}};
        if (extra.is_object())
            video.merge_patch(extra);
        installConfigText(kVideoConfig, adServicesConfig(adService("rewarded", "AppLovin", "rw") +
                                                         adService("forced", "AppLovin", "fi", true)));
        plist::Elem root(config::get(kVideoConfig));
        for (const auto& [key, value] : video.items())
            addJsonElem(root, key.c_str(), value);
    }

    // Video data in text form, with the segment's key.
    static proto_vantor::Videos videos(const std::string& text) {
        proto_vantor::Videos data;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &data)) << text;
        data.mutable_battle_try_video()->set_config_key("seg");
        return data;
    }
    // Loads the context's feature as an owner enter (or a partial update)
    // carrying `text` would.
    void load(const std::string& text, bool ownerEnter = true) {
        mLoaded = text;
        video_ads::api::VideoAds* feature = video_ads::api::VideoAds::get();
        ASSERT_NE(feature, nullptr);
        if (ownerEnter) {
            proto_vantor::OwnerEnterResponse response;
            *response.mutable_videos() = videos(text);
            ASSERT_TRUE(feature->load(response));
        } else {
            proto_vantor::PartialUpdateResponse response;
            *response.mutable_videos() = videos(text);
            ASSERT_TRUE(feature->partialUpdate(response));
        }
        platform.take();
    }
    // The platform ends the video showing; the result arrives with the next
    // engine update, which the test runs.
    void end(bool ok, float revenue = 0.0f) { platform.shown(ok, revenue); }
    // Whether the platform has the placements' ads at hand; the last data is
    // loaded again, so the placements are asked afresh.
    void setReady(bool ready) {
        platform.readyAtOnce = ready ? std::vector<std::string>{"rw", "fi"} : std::vector<std::string>{};
        load(mLoaded);
    }

    ScriptedAds platform;

private:
    std::string mLoaded;
};

} // namespace game_test
