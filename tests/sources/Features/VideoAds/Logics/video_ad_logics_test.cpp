// The video-ads feature in an entered context over a "video" config built per
// test and a scripted platform: saved starts of interrupted videos and what the
// next enter carries, the ad set's schedule and main prize, the rewarded
// logics' conditions, the forced logics' show states and the banner.
#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/video_ads_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <nlohmann/json.hpp>

namespace {

using namespace video_ads::api;

constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kHour = 3600;

class VideoAdsTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        stage = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_is_buyer(buyer);
        response.mutable_profile()->mutable_player_info()->set_create_timestamp(uint64_t(kNow - 10));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        ASSERT_NE(VideoAds::get(), nullptr);
        configure({});
        // Actions wait for the test to take them.
        gameAPI::protocol::setApplyActionsDelay(3'600'000);
    }
    void TearDown() override {
        stage.reset();
        ContextTest::TearDown();
    }

    static void configure(const nlohmann::json& extra) { game_test::VideoAdsStage::configure(extra); }
    static nlohmann::json goldReward(int count) {
        return {{"reward_type", "resource"},
                {"resource_info", {{"resource_type", "gold"}, {"count", count}}}};
    }
    void load(const std::string& text, bool ownerEnter = true) { stage->load(text, ownerEnter); }
    void finish(bool ok, float revenue = 0.0f) {
        stage->end(ok, revenue);
        frame();
    }
    static VideoAds* ads() { return VideoAds::get(); }
    static plist::Elem saved(VideoType type) {
        return gameAPI::context::getPlayerSave()->getElement(AdsPlayer::getSaveKey(type).data(), "");
    }
    static proto_vantor::OwnerEnterRequest enterRequest() {
        proto_vantor::OwnerEnterRequest request;
        AdsPlayer::addWatchedVideos(request);
        return request;
    }
    static std::vector<std::string> actions() { return game_test::takeActionTexts(); }

    bool buyer = false;
    std::unique_ptr<game_test::VideoAdsStage> stage;
};

// --- saved starts ----------------------------------------------------------------------

TEST_F(VideoAdsTest, ASpeedUpAfterAContextResetStaysSavedAndTheNextEnterCarriesItOnceTenSecondsPassed) {
    load("build_acceleration_video { video_ids: [\"v1\", \"v2\"] acceleration_seconds: 900 }");
    int calls = 0;
    auto callback = std::make_shared<SpeedupBuildingLogic::Callback>([&](bool, unsigned) { ++calls; });
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(17, callback));
    EXPECT_EQ(saved(VideoType::SpeedupBuilding).getElem("videoId").toString(), "v1");
    EXPECT_EQ(saved(VideoType::SpeedupBuilding).getElem("buildingId").getInt(), 17);
    EXPECT_EQ(gameAPI::context::getPlayerSave()->getChangeCount(), 0u) << "on disk before the video plays";

    AdsPlayer& player = ads()->getAdsPlayer();
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
    stage->end(true);
    frame();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(saved(VideoType::SpeedupBuilding).isValid());
    EXPECT_NE(player.getShowState(VideoType::SpeedupBuilding), AdsPlayer::ShowState::Busy);

    EXPECT_EQ(enterRequest().watched_videos_size(), 0) << "younger than 10 s";
    GSProtocol::testing::setServerTime(kNow + 10);
    const proto_vantor::OwnerEnterRequest request = enterRequest();
    ASSERT_EQ(request.watched_videos_size(), 1);
    EXPECT_EQ(request.watched_videos(0).video_type(), proto_vantor::BUILD_ACCELERATION_VIDEO);
    EXPECT_EQ(request.watched_videos(0).video_id(), "v1");
    EXPECT_EQ(request.watched_videos(0).build_acceleration_video_info().building_id(), 17u);
}

TEST_F(VideoAdsTest, TwoSavedStartsAreBothCarriedAndTheSizeIsReported) {
    load("build_acceleration_video { video_ids: [\"v1\"] acceleration_seconds: 60 }"
         " ad_quests_video { video_ids: [\"q1\"] }");
    configure({{"rewarded_features_settings", {{"ad_quests", {{"cooldowns", {"1h"}}}}}}});
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(3, nullptr));
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
    finish(true);
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    ASSERT_TRUE(ads()->getAdQuestsLogic().show(2, nullptr));
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
    finish(true);
    GSProtocol::testing::setServerTime(kNow + 60);
    test_support::logs().expectLog("!\"ownerRequest.watched_videos().size() > 1.\"");
    const proto_vantor::OwnerEnterRequest request = enterRequest();
    ASSERT_EQ(request.watched_videos_size(), 2);
    EXPECT_EQ(request.watched_videos(1).ad_quests_video_info().quest_index(), 2u);
    EXPECT_TRUE(test_support::logs().contains("Size 2. Size before add 0. Types:  proto type '1', id 'v1' "
                                              "proto type '4', id 'q1'"));
}

TEST_F(VideoAdsTest, AHandledResultRemovesTheSavedStartAndWritesTheSaveAtOnce) {
    load("build_acceleration_video { video_ids: [\"v1\", \"v2\"] acceleration_seconds: 60 }");
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(3, nullptr));
    PlayerSave* save = gameAPI::context::getPlayerSave();
    const uint32_t writes = save->getWriteCount();
    finish(false);
    EXPECT_FALSE(saved(VideoType::SpeedupBuilding).isValid());
    EXPECT_EQ(save->getWriteCount(), writes + 1);
    EXPECT_EQ(save->getChangeCount(), 0u);
}

TEST_F(VideoAdsTest, AWatchedSpeedUpWhoseCallerWentStillRecordsItsWatch) {
    load("build_acceleration_video { video_ids: [\"v1\", \"v2\"] acceleration_seconds: 60 }");
    auto callback = std::make_shared<SpeedupBuildingLogic::Callback>([](bool, unsigned) { FAIL(); });
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(5, callback));
    callback.reset();
    finish(true, 0.25f);
    // Started, watched, and its revenue.
    const std::vector<std::string> recorded = actions();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_NE(recorded[1].find("building_id: 5"), std::string::npos) << recorded[1];
    EXPECT_NE(recorded[2].find("revenue: 0.25"), std::string::npos) << recorded[2];
}

TEST_F(VideoAdsTest, APartialUpdateDuringAShowKeepsTheShowAndItsSavedStart) {
    load("build_acceleration_video { video_ids: [\"v1\", \"v2\"] acceleration_seconds: 60 }");
    std::vector<unsigned> results;
    auto callback = std::make_shared<SpeedupBuildingLogic::Callback>(
        [&](bool ok, unsigned s) { results.push_back(ok ? s : 0); });
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(5, callback));
    load("build_acceleration_video { video_ids: [\"v3\"] acceleration_seconds: 120 }", false);
    EXPECT_TRUE(saved(VideoType::SpeedupBuilding).isValid());
    EXPECT_EQ(ads()->getAdsPlayer().getShowState(VideoType::SpeedupBuilding), AdsPlayer::ShowState::Busy);
    finish(true);
    EXPECT_EQ(results, std::vector<unsigned>{120});
    EXPECT_FALSE(saved(VideoType::SpeedupBuilding).isValid());
    // Only an owner enter removes saved starts.
    ASSERT_TRUE(ads()->getSpeedupBuildingLogic().show(6, nullptr));
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
    finish(true);
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    load("build_acceleration_video { video_ids: [\"v4\"] acceleration_seconds: 120 }", false);
    EXPECT_TRUE(saved(VideoType::SpeedupBuilding).isValid());
    load("build_acceleration_video { video_ids: [\"v4\"] acceleration_seconds: 120 }");
    EXPECT_FALSE(saved(VideoType::SpeedupBuilding).isValid());
}

// --- ad set ----------------------------------------------------------------------------

class AdSetTest : public VideoAdsTest {
protected:
    void withMilestones(nlohmann::json milestones, int maxAccumulated, const std::string& server) {
        configure({{"rewarded_features_settings",
                    {{"ad_set_video",
                      {{"milestones", milestones}, {"max_num_accumulated_milestones", maxAccumulated}}}}}});
        load("ad_set_video { video_ids: [\"s1\", \"s2\"] " + server + " }");
    }
    std::vector<int64_t> timestamps() const {
        std::vector<int64_t> out;
        for (const AdSetLogic::Milestone& m : ads()->getAdSetLogic().getMilestones())
            out.push_back(m.availableTimestamp);
        return out;
    }
};

TEST_F(AdSetTest, AWatchedMilestoneSchedulesTheNextOnesUpToTheAccumulatedMaximum) {
    const nlohmann::json cooldowns = {{{"cooldown", "1h"}}, {{"cooldown", "2h"}}};
    const std::string three = "milestones {} milestones {} milestones {}";
    for (const auto& [max, expected] :
         {std::pair{2, std::vector<int64_t>{0, kNow + 2 * kHour, kNow + 4 * kHour}},
          std::pair{1, std::vector<int64_t>{0, kNow + 2 * kHour, 0}}}) {
        SCOPED_TRACE(max);
        withMilestones(cooldowns, max, three);
        AdSetLogic& adSet = ads()->getAdSetLogic();
        int index = -1;
        ASSERT_TRUE(adSet.canShowMilestoneAd(&index));
        EXPECT_EQ(index, 0);
        ASSERT_TRUE(adSet.showMilestoneAd(nullptr));
        finish(true);
        EXPECT_TRUE(adSet.getMilestones()[0].collected);
        EXPECT_EQ(timestamps(), expected);
        EXPECT_FALSE(adSet.canShowMilestoneAd(&index)) << "the next one waits";
    }
}

TEST_F(AdSetTest, OneConfiguredMilestoneServesEveryServerMilestone) {
    withMilestones({{{"cooldown", "30m"}, {"reward", goldReward(5)}}}, 3,
                   "milestones { collected: true } milestones {} milestones {}");
    EXPECT_EQ(AdSetLogic::getMilestoneCooldown(2), 1800u);
    ASSERT_TRUE(ads()->getAdSetLogic().showMilestoneAd(nullptr));
    finish(true);
    EXPECT_EQ(timestamps(), (std::vector<int64_t>{0, 0, kNow + 1800}));
}

TEST_F(AdSetTest, MilestonesCollectedAroundAGapAreAllDoneAndTheMainPrizeCollects) {
    withMilestones({{{"cooldown", "1h"}}}, 2,
                   "milestones { collected: true } milestones {} milestones { collected: true }");
    AdSetLogic& adSet = ads()->getAdSetLogic();
    EXPECT_EQ(adSet.getNextMilestoneIndex(), 3);
    EXPECT_FALSE(adSet.canShowMilestoneAd(nullptr));
    ASSERT_TRUE(adSet.canCollectMainPrize());

    std::vector<size_t> prizes;
    ASSERT_TRUE(adSet.collectMainPrize(
        [&](const gameAPI::Reward& reward) { prizes.push_back(reward.getNumItems()); }));
    EXPECT_FALSE(adSet.collectMainPrize([&](const gameAPI::Reward&) { prizes.push_back(99); }))
        << "one at a time";
    const GSProtocol::RequestHandle request = started("/proto_gs_api/owner/collect_ad_set_video_main_prize");
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::CollectAdSetVideoMainPrizeResponse response;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "new_ad_set { milestones { available_timestamp: 5 } milestones {} }", &response));
    answer(request, response);
    for (int i = 0; i < 10 && prizes.empty(); ++i)
        frame();
    EXPECT_EQ(prizes, std::vector<size_t>{0});
    EXPECT_EQ(timestamps(), (std::vector<int64_t>{5, 0}));
    EXPECT_EQ(adSet.getNextMilestoneIndex(), 0);
}

// --- other rewarded logics -------------------------------------------------------------

TEST_F(VideoAdsTest, RewardedLogicsFollowTheirConfiguredConditions) {
    configure({{"rewarded_features_settings", {{"ad_quests", {{"cooldowns", {"1h", "3h"}}}}}}});
    load("ad_quests_video { video_ids: [\"q1\"] last_ad_timestamp: " + std::to_string(kNow - 2 * kHour) +
         " } build_acceleration_video { video_ids: [\"b1\"] acceleration_seconds: 0 }");
    AdQuestsLogic& quests = ads()->getAdQuestsLogic();
    EXPECT_EQ(AdQuestsLogic::getCooldown(5), 3 * kHour);
    EXPECT_EQ(quests.getSecondsUntilAvailable(5), uint32_t(kHour));
    EXPECT_TRUE(quests.canShow(0));
    EXPECT_FALSE(quests.canShow(5));
    EXPECT_FALSE(ads()->getSpeedupBuildingLogic().canShow()) << "acceleration_seconds 0";

    VYXAdsLogic& vyx = ads()->getVYXAdsLogic();
    EXPECT_EQ(vyx.getShowState(VYXAdsLogic::AdsType::RewardX2), VYXAdsLogic::kNotAvailable);
    EXPECT_EQ(vyx.getShowState(VYXAdsLogic::AdsType::AirborneReinforcements), VYXAdsLogic::kCanShow);
    GSProtocol::testing::setServerTime(kNow + kHour);
    EXPECT_EQ(vyx.getShowState(VYXAdsLogic::AdsType::RewardX2), VYXAdsLogic::kCanShow);
}

class PayerTest : public VideoAdsTest {
protected:
    void SetUp() override {
        buyer = true;
        VideoAdsTest::SetUp();
    }
};

TEST_F(PayerTest, APayerIsKeptOutWhereTheSettingsSaySoAndComesFirstForTheForcedLogics) {
    configure(
        {{"rewarded_features_settings",
          {{"ad_quests", {{"cooldowns", {"1s"}}, {"available_for_payers", false}}}}},
         {"segments",
          {{"seg", {{"force_videos", {{"disabled", true}}}, {"old_force_videos", {{"disabled", true}}}}}}}});
    load("ad_quests_video { video_ids: [\"q1\"] }");
    EXPECT_TRUE(ads()->getAdQuestsLogic().isClosedToPayer());
    EXPECT_FALSE(ads()->getAdQuestsLogic().canShow(0));
    EXPECT_EQ(ads()->getForceAdsLogic().getShowState(), Error::IsPayer);
    EXPECT_EQ(ads()->getMegaForceAdsLogic().getShowState(false), Error::IsPayer);
    bool isPayer = false;
    EXPECT_TRUE(ads()->getForceAdsLogic().isDisabled(isPayer));
    EXPECT_TRUE(isPayer);
    test_support::logs().expectLog(R"x(!"Fail to " "canShow() == Error::Ok"" !!!")x");
    test_support::logs().expectLog(R"x(!"Fail to " "canShow(false) == Error::Ok"" !!!")x");
    EXPECT_FALSE(ads()->getForceAdsLogic().show(nullptr));
    EXPECT_FALSE(ads()->getMegaForceAdsLogic().show(nullptr));
}

TEST_F(VideoAdsTest, TheOfferwallOffShowsNothingAndNoPositiveAmountChangesNothing) {
    static int shows;
    static int asks;
    shows = 0;
    asks = 0;
    TapjoyLogic::setPlatform({[] { return true; },
                              [] {
                                  ++shows;
                                  return true;
                              },
                              [] { ++asks; }});
    EXPECT_FALSE(ads()->getTapjoyLogic().showOfferwall());
    EXPECT_EQ(shows, 0);
    ads()->getTapjoyLogic().checkCurrency();
    EXPECT_EQ(asks, 1);
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t gold = profile->getResourceAmount(gameAPI::resource::Type::Gold);
    for (int amount : {0, -5})
        TapjoyLogic::onCurrency(amount);
    EXPECT_EQ(profile->getResourceAmount(gameAPI::resource::Type::Gold), gold);
    EXPECT_TRUE(actions().empty());
    TapjoyLogic::onCurrency(7);
    EXPECT_EQ(actions().size(), 1u);
    TapjoyLogic::setPlatform({});
}

// --- forced logics ---------------------------------------------------------------------

TEST_F(VideoAdsTest, MegaForceWaitsADayFromTheStartThenCoolsDownADayAfterEachVideo) {
    load("battle_try_video { video_ids: [\"f1\", \"f2\"] }");
    MegaForceAdsLogic& mega = ads()->getMegaForceAdsLogic();
    EXPECT_FALSE(mega.isTimeToShow());
    GSProtocol::testing::setServerTime(kNow + 86400);
    ASSERT_TRUE(mega.isTimeToShow());
    ASSERT_EQ(mega.getShowState(true), Error::Ok);
    const int64_t shownAt = kNow + 86400;
    ASSERT_TRUE(mega.show(nullptr));
    finish(true);
    for (const auto& [at, state] :
         {std::pair{shownAt + 1, Error::OnCooldown}, std::pair{shownAt + 86400, Error::OnCooldown},
          std::pair{shownAt + 86401, Error::Ok}}) {
        GSProtocol::testing::setServerTime(at);
        EXPECT_EQ(mega.getShowState(false), state) << at - shownAt;
    }
    // The cooldown's end cleared the timestamp: a day later is still Ok.
    GSProtocol::testing::setServerTime(shownAt + 10);
    EXPECT_EQ(mega.getShowState(false), Error::Ok);
}

TEST_F(VideoAdsTest, TheListedMissionUsesTheMissionSettingsUntilTheNextMission) {
    configure(
        {{"segments",
          {{"seg",
            {{"force_videos_missions", {{"campaign_missions", {{"3", {4, 5}}}}, {"disabled", true}}}}}}}});
    auto* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(2, 4);
    load("battle_try_video { video_ids: [\"f1\"] }");
    MegaForceAdsLogic& mega = ads()->getMegaForceAdsLogic();
    EXPECT_TRUE(mega.usesMissionSettings());
    EXPECT_EQ(mega.getShowState(false), Error::ConfigDisabled);
    campaign->setProgress(2, 5);
    event::send<game_event::Id::CampaignMissionPassed>();
    EXPECT_FALSE(mega.usesMissionSettings());
    EXPECT_EQ(mega.getShowState(false), Error::Ok);
}

TEST_F(VideoAdsTest, TheNoAdsOfferComesBeforeEveryNthVideoOnlyInVYX) {
    load("battle_try_video { video_ids: [\"f1\", \"f2\", \"f3\", \"f4\"] }");
    GSProtocol::testing::setServerTime(kNow + 86400);
    MegaForceAdsLogic& mega = ads()->getMegaForceAdsLogic();
    PlayerProfile::getInstance()->setGameplayType(1);
    EXPECT_FALSE(mega.needNoAdsOffer());
    PlayerProfile::getInstance()->setGameplayType(3);
    for (int n : {2, 1}) {
        SCOPED_TRACE(n);
        configure({{"segments",
                    {{"seg",
                      {{"force_videos",
                        {{"placement_name", "forced"},
                         {"force_ad_watch_count_before_pop_up", n},
                         {"delay_between_force_videos", "1s"}}}}}}}});
        load("battle_try_video { video_ids: [\"f1\", \"f2\", \"f3\", \"f4\"] }");
        std::vector<bool> offers;
        for (int video = 0; video < 4; ++video) {
            offers.push_back(mega.needNoAdsOffer());
            if (offers.back())
                mega.resetNoAdsOfferCounter();
            GSProtocol::testing::setServerTime(kNow + 86400 + 10 * (video + 1) + 100 * n);
            ASSERT_TRUE(mega.show(nullptr));
            finish(false);
        }
        EXPECT_EQ(offers, (n == 2 ? std::vector<bool>{true, false, true, false}
                                  : std::vector<bool>{true, true, true, true}));
    }
}

TEST_F(VideoAdsTest, TheBannerShowsOnThePlatformWhileTheForcedSettingsTurnItOn) {
    static std::vector<std::string> asked;
    asked.clear();
    VideoAds::setBannerHooks(
        {[](int network, const char* id) { asked.push_back("show " + std::to_string(network) + " " + id); },
         [](int network, const char* id) { asked.push_back("hide " + std::to_string(network) + " " + id); }});
    struct Case {
        const char* name;
        bool active;
        const char* placement;
        std::vector<std::string> asked;
    } const cases[] = {
        {"without a placement", true, nullptr, {}},
        {"on", true, "bn-1", {"show 4 bn-1", "hide 4 bn-1"}},
        {"off", false, "bn-1", {"hide 4 bn-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        configure({{"segments", {{"seg", {{"force_videos", {{"banner_is_active", c.active}}}}}}}});
        if (c.placement)
            plist::Elem(config::get(game_test::VideoAdsStage::kVideoConfig))
                .getElemByPath("services.ios", '.')
                .addDict("banner")
                .addString("placement_id", c.placement);
        load("");
        ads()->showBanner();
        ads()->hideBanner();
        EXPECT_EQ(asked, c.asked);
    }
    VideoAds::setBannerHooks({});
}

TEST_F(VideoAdsTest, TheAfterWinVideoNeedsItsUnlockConditionAndARewardLeft) {
    load("ad_win_banner_video { watched_videos_count: 0 }");
    const nlohmann::json reward = {{"rewards", goldReward(5)}};
    configure({{"rewarded_features_settings", {{"win_banner", {{"video", {reward, reward, reward}}}}}}});
    load("ad_win_banner_video { watched_videos_count: 0 }");
    EXPECT_FALSE(ads()->getAfterWinLogic().canShow()) << "no unlock condition";
    configure({{"rewarded_features_settings",
                {{"win_banner",
                  {{"video", {reward, reward, reward}},
                   {"feature_unlock_condition", {{"campaign_stage", 1}, {"campaign_mission", 1}}}}}}}});
    load("ad_win_banner_video { watched_videos_count: 3 }");
    EXPECT_TRUE(ads()->getAfterWinLogic().getReward().isEmpty());
    EXPECT_FALSE(ads()->getAfterWinLogic().canShow());
}

} // namespace
