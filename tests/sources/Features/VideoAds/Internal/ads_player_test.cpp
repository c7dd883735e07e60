// The ads player in an entered context over a small "video" config and a
// scripted platform: the placements' fallback loading, the readiness event,
// the video-id pools taken and given back, and the result of a show.
#include "sources/Features/VideoAds/Internal/AdsPlayer.h"

#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/scripted_ads.h"

#include <google/protobuf/text_format.h>

namespace {

using video_ads::api::AdsPlayer;
using video_ads::api::VideoType;
using State = AdsPlayer::ShowState;
using Status = AdsPlayer::ServiceStatus;

constexpr unsigned kVideoConfig = 67;
constexpr int kAppLovin = 4;

using game_test::ScriptedAds;

std::string entry(const char* provider, const char* placement, bool interstitial = false) {
    return game_test::adServiceEntry(provider, placement, interstitial);
}
std::string service(const char* name, const char* provider, const char* placement, bool interstitial = false,
                    bool enabled = true) {
    return game_test::adService(name, provider, placement, interstitial, enabled);
}

proto_vantor::Videos videos(const std::string& text) {
    proto_vantor::Videos message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

class AdsPlayerTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        beginSession();
        enterOwner();
        ads::setNetworkNames({"Unity", "AdMob", "Tapligh", "Facebook", "AppLovin", "Appodeal", "Yandex",
                              "Telegram", "VK", "Gamepush"});
        platformAds.install();
    }
    void TearDown() override {
        player.reset();
        ads::setNetworkNames({});
        ScriptedAds::current() = nullptr;
        ContextTest::TearDown();
    }
    void loadWith(const std::string& entries, const std::string& ids = "") {
        game_test::installConfigText(kVideoConfig, game_test::adServicesConfig(entries));
        ASSERT_TRUE(player->load(videos(ids)));
    }
    std::vector<Status> statuses() const {
        std::vector<Status> out;
        for (const AdsPlayer::Service& entry : player->getServices())
            out.push_back(entry.status);
        return out;
    }
    // A show of `type` that the platform answers with `ok`; the callback's
    // (success, id) in `results`.
    bool showAndFinish(VideoType type, bool ok, plist::Elem extra = {}) {
        if (!player->show(
                type,
                [this](bool success, const String& id, float) { results.emplace_back(success, id.data()); },
                extra))
            return false;
        platformAds.shown(ok);
        frame();
        return true;
    }

    ScriptedAds platformAds;
    int emptied = 0;
    std::unique_ptr<AdsPlayer> player = std::make_unique<AdsPlayer>([this] { ++emptied; });
    std::vector<std::pair<bool, std::string>> results;
};

TEST_F(AdsPlayerTest, AllowedProvidersBecomeServicesOthersAreSkippedAndAnUnknownOneIsReported) {
    test_support::logs().expectLog("!\"Invalid video service name!\"");
    loadWith(service("a_rewarded", "AppLovin", "p1") + service("b_fb", "Facebook", "p2") +
             service("c_unknown", "Nowhere", "p3") + service("d_off", "Yandex", "p4", false, false) +
             service("e_vk", "VK", "p5", true) +
             "<key>banner</key><dict><key>placement_id</key><string>bn-1</string></dict>");
    ASSERT_EQ(player->getServices().size(), 2u);
    EXPECT_EQ(player->getServices()[0].provider, kAppLovin);
    EXPECT_TRUE(player->getServices()[1].interstitial);
    EXPECT_EQ(player->getBannerPlacementId(), "bn-1");
    EXPECT_EQ(test_support::logs().count("!\"Invalid video service name!\""), 1u);
    // Loading waits for the names of the placements.
    EXPECT_TRUE(platformAds.take().empty());
}

TEST_F(AdsPlayerTest, ABuildThatNamesNoNetworkSkipsEveryEntryQuietly) {
    ads::setNetworkNames({});
    loadWith(service("a_rewarded", "AppLovin", "p1") + service("c_unknown", "Nowhere", "p3"));
    EXPECT_TRUE(player->getServices().empty());
    EXPECT_EQ(test_support::logs().count("!\"Invalid video service name!\""), 0u);
}

TEST_F(AdsPlayerTest, EntriesOfOneNameLoadInTurnAndBothFailedLeaveNoReadyServiceUntilTheNextLoad) {
    const std::string entries =
        "<key>rewarded</key><array>" + entry("AppLovin", "first") + entry("Yandex", "second") + "</array>";
    loadWith(entries, "build_acceleration_video { video_ids: \"v1\" }");
    game_test::EventSink sink({game_event::Id::VideoAdReadinessChanged});
    player->setServiceNames("forced", "rewarded");
    EXPECT_EQ(platformAds.take(), std::vector<std::string>{"load 4 first 0"});
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Loading, Status::Idle}));

    platformAds.loaded(kAppLovin, "first", false);
    frame();
    EXPECT_EQ(platformAds.take(), std::vector<std::string>{"load 6 second 0"});
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Failed, Status::Loading}));
    platformAds.loaded(6, "second", false);
    frame();
    EXPECT_TRUE(platformAds.take().empty());
    EXPECT_EQ(player->getShowState(VideoType::SpeedupBuilding), State::NoReadyService);
    EXPECT_EQ(sink.count(game_event::Id::VideoAdReadinessChanged), 0u);

    // The next load tries again; a ready fallback is the one shown.
    loadWith(entries, "build_acceleration_video { video_ids: \"v1\" }");
    player->setServiceNames("forced", "rewarded");
    platformAds.loaded(kAppLovin, "first", false);
    frame();
    platformAds.loaded(6, "second", true);
    frame();
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Failed, Status::Ready}));
    EXPECT_EQ(sink.count(game_event::Id::VideoAdReadinessChanged), 1u);
    platformAds.take();
    ASSERT_TRUE(player->show(VideoType::SpeedupBuilding, [](bool, const String&, float) {}));
    EXPECT_EQ(platformAds.take(), std::vector<std::string>{"show 6 second 0"});
}

TEST_F(AdsPlayerTest, ALoadResultForAnUnknownPlacementIsReported) {
    test_support::logs().expectLog("!\"Fail to \" \"!placementId.empty()\"\" !!!\"");
    loadWith(service("rewarded", "AppLovin", "first"));
    player->setServiceNames("forced", "rewarded");
    platformAds.loaded(kAppLovin, "other", true);
    frame();
    EXPECT_EQ(statuses(), std::vector<Status>{Status::Loading});
}

class AdsPlayerShowTest : public AdsPlayerTest {
protected:
    // A ready rewarded placement and a ready interstitial forced one.
    void ready(const std::string& ids) {
        platformAds.readyAtOnce = {"rw", "fi"};
        loadWith(service("rewarded", "AppLovin", "rw") + service("forced", "AppLovin", "fi", true), ids);
        player->setServiceNames("forced", "rewarded");
        platformAds.take();
    }
};

TEST_F(AdsPlayerShowTest, TheLastIdOfAPoolIsUsedOnceAndMarksTheOwnerOutOfDate) {
    ready("build_acceleration_video { video_ids: \"v1\" }");
    ASSERT_TRUE(player->show(VideoType::SpeedupBuilding, [this](bool success, const String& id, float) {
        results.emplace_back(success, id.data());
    }));
    EXPECT_EQ(platformAds.take(), std::vector<std::string>{"show 4 rw 0"});
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(player->getShowState(VideoType::AfterWin), State::Busy);
    platformAds.shown(true, 0.5f);
    frame();
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, "v1"}}));
    EXPECT_EQ(player->getShowState(VideoType::SpeedupBuilding), State::NoVideoId);
    test_support::logs().expectLog("!\"Fail to \" \"canShow(type)\"\" !!!\"");
    EXPECT_FALSE(player->show(VideoType::SpeedupBuilding, nullptr));
}

TEST_F(AdsPlayerShowTest, AFailedVideoGivesItsIdBackAtTheFrontUnlessItsPlacementIsInterstitial) {
    const struct {
        VideoType type;
        const char* ids;
        std::vector<std::string> left;
    } cases[] = {
        {VideoType::SpeedupBuilding, "build_acceleration_video { video_ids: [\"a\", \"b\"] }", {"a", "b"}},
        {VideoType::AdQuests, "ad_quests_video { video_ids: [\"q1\"] }", {"q1"}},
        {VideoType::ForceAds, "battle_try_video { video_ids: [\"f1\", \"f2\"] }", {"f2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        ready(c.ids);
        results.clear();
        ASSERT_TRUE(showAndFinish(c.type, false));
        EXPECT_EQ(results.size(), 1u);
        EXPECT_FALSE(results.at(0).first);
        std::vector<std::string> left;
        for (const String& id : player->getVideoIds(c.type))
            left.emplace_back(id.data());
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(AdsPlayerShowTest, AGivenVideoIdServesATypeWithoutAPool) {
    ready("");
    EXPECT_EQ(player->getShowState(VideoType::AfterBattle), State::NoVideoId);
    plist::Element* root = plist::createElement(plist::tDict, "", nullptr, false);
    plist::Elem extra(root);
    extra.addString("videoId", "win-7");
    EXPECT_TRUE(showAndFinish(VideoType::AfterWin, true, extra));
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, "win-7"}}));
    EXPECT_EQ(emptied, 0);
    plist::destroyElement(root);
}

TEST_F(AdsPlayerShowTest, AResultAfterTheContextStoppedReachesNoCallerButFreesThePlacement) {
    ready("ad_set_video { video_ids: [\"s1\", \"s2\"] }");
    ASSERT_TRUE(player->show(VideoType::AdSet, [this](bool success, const String& id, float) {
        results.emplace_back(success, id.data());
    }));
    gameAPI::context::stop();
    platformAds.shown(true);
    frame();
    EXPECT_TRUE(results.empty());
    // The placement is free again and, still available, ready at once.
    EXPECT_EQ(statuses(), (std::vector<Status>{Status::Ready, Status::Ready}));
    EXPECT_NE(player->getShowState(VideoType::AdSet), State::Busy);
}

TEST_F(AdsPlayerShowTest, AnInvalidTypeIsReportedWithItsValue) {
    ready("");
    test_support::logs().expectLog("!\"Invalid \" \"VideoType\" \" enum value!!!\"");
    EXPECT_EQ(player->getShowState(static_cast<VideoType>(10)), State::InvalidType);
    EXPECT_TRUE(test_support::logs().contains("value '10'"));
}

} // namespace
