// The VYX video speed-up on an owner enter of a VYX player and the server
// clock's seam: which button the battle offers, the unlock timeline, its
// keys in the player save (read back with Python's plistlib), the owner
// actions a video records (decoded by protoc) and the callbacks' answers.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyx_speed_up_test {

namespace vyx = battle::api::vyx_current_battle_context;
using video_ads::api::VYXAdsLogic;
using AdsType = VYXAdsLogic::AdsType;

constexpr unsigned kExperiments = 27;
constexpr unsigned kVideo = 67;
// Well over an hour after the fixture's install (1700000000).
constexpr int64_t kT = 1800000000;

class VyxSpeedUp : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enter(payer()));
        vyx::testing::reset();
        game_test::installConfigText(kExperiments, "<key>vyx</key><dict/>");
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(videoAds->load(""));
        // The actions wait for sentActions.
        gameAPI::protocol::setApplyActionsDelay(3'600'000);
        GSProtocol::testing::setServerTime(kT);
        vyx::init(gameAPI::Feature::Type::Campaign, 0);
    }
    void TearDown() override {
        vyx::testing::reset();
        videoAds.reset();
        ContextTest::TearDown();
    }

    virtual bool payer() const { return false; }
    // The fixture's VYX player, a payer or not.
    void enter(bool buyer) {
        auto response = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_vyx.textproto");
        response.mutable_profile()->mutable_player_info()->set_is_buyer(buyer);
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
    }
    static VYXAdsLogic& ads() { return video_ads::api::VideoAds::get()->getVYXAdsLogic(); }
    static void unlockCondition(const char* json) {
        game_test::setConfigJson(kVideo, "rewarded_features_settings.vyx_battle_videos_settings",
                                 "vyx_battle_videos_unlock_condition", json);
    }

    // A video at server time `at` for `speed`, ended with `success`.
    void watch(int64_t at, int speed, bool success = true, float revenue = 0.5f) {
        GSProtocol::testing::setServerTime(at);
        auto callback = std::make_shared<vyx::VideoCallback>([this](bool ok, float paid) {
            answers.push_back(std::to_string(ok) + " " + std::to_string(paid));
        });
        vyx::watchAdsForUnlockSpeedUp(callback, speed);
        videoAds->end(success, revenue);
        frame();
    }
    struct Unlock {
        int state;
        int until;
        int x4;
    };
    static Unlock unlock() {
        Unlock now{};
        now.state = vyx::getSpeedUpState(now.until, now.x4);
        return now;
    }
    // The owner actions recorded since the session began, as protoc reads them.
    std::vector<std::string> sentActions() {
        gameAPI::protocol::flushUserActions();
        const GSProtocol::RequestHandle apply = started(game_test::kApplyPath);
        proto_vantor::ApplyOwnerActionRequest batch;
        if (apply == GS_HANDLE_INVALID || !batch.ParseFromString(messageOf(apply)))
            return {};
        std::vector<std::string> texts;
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const auto text =
                proto_test::Protoc::decode("proto_vantor.UncategorizedActions", "user_actions.proto",
                                           action.uncategorized_actions().SerializeAsString());
            EXPECT_TRUE(text.has_value());
            texts.push_back(text.value_or(""));
        }
        return texts;
    }

    std::vector<std::string> answers;
    std::unique_ptr<game_test::VideoAdsStage> videoAds;
};

TEST_F(VyxSpeedUp, VideosUnlockDoubleThenQuadrupleSpeedForAMinuteOnTheServerClock) {
    watch(kT, 2);
    EXPECT_EQ(1, unlock().state);
    EXPECT_EQ(kT + 60, unlock().until);
    EXPECT_EQ(kT + 30, unlock().x4);
    // A second video while it lasts adds a minute and unlocks quadruple speed.
    watch(kT + 40, 4);
    EXPECT_EQ(2, unlock().state);
    EXPECT_EQ(kT + 120, unlock().until);
    EXPECT_EQ(kT + 70, unlock().x4);
    // Once it has passed nothing is unlocked, whatever was stored.
    GSProtocol::testing::setServerTime(kT + 130);
    EXPECT_EQ(0, unlock().state);
    watch(kT + 200, 2);
    EXPECT_EQ(1, unlock().state);
    EXPECT_EQ(kT + 260, unlock().until);
    EXPECT_EQ((std::vector<std::string>(3, "1 0.500000")), answers);

    // The keys sit bare in the battle section, and the next attempt reads them.
    const nlohmann::json section = game_test::savedFeatureData("Campaign")["vyx_battle_context"];
    EXPECT_EQ(kT + 260, section["subt"].get<int64_t>());
    EXPECT_EQ(kT + 230, section["su4t"].get<int64_t>());
    EXPECT_EQ(1, section["sus"].get<int>());
    vyx::testing::reset();
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(1, unlock().state);
    EXPECT_EQ(kT + 230, unlock().x4);
    GSProtocol::testing::setServerTime(kT + 300);
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(0, unlock().x4);
}

TEST_F(VyxSpeedUp, AVideoRecordsItsStartThenItsWatchAndRevenue) {
    watch(kT, 2, true, 0.25f);
    watch(kT + 10, 4, true, 0.75f);
    EXPECT_EQ((std::vector<std::string>{
                  "start_video {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n",
                  "watch_video {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n  revenue: 0.25\n}\n",
                  "start_video {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n}\n",
                  "watch_video {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n  revenue: 0.75\n}\n"}),
              sentActions());
}

TEST_F(VyxSpeedUp, AFailedOrMissingVideoUnlocksNothing) {
    // Watched to no end: the start only, and the caller hears of it.
    watch(kT, 2, false, 0.1f);
    EXPECT_EQ(0, unlock().state);
    EXPECT_EQ((std::vector<std::string>{"0 0.100000"}), answers);
    EXPECT_EQ(1u, sentActions().size());

    // No video loaded: an answer at once.
    answers.clear();
    videoAds->setReady(false);
    watch(kT, 2);
    EXPECT_EQ((std::vector<std::string>(1, "0 0.000000")), answers);
    EXPECT_EQ(0, unlock().state);

    // A request while a video plays is refused; the playing one still pays.
    answers.clear();
    videoAds->setReady(true);
    auto first = std::make_shared<vyx::VideoCallback>([&](bool, float) { answers.push_back("first"); });
    vyx::watchAdsForUnlockSpeedUp(first, 2);
    watch(kT, 2);
    EXPECT_EQ((std::vector<std::string>{"0 0.000000", "first"}), answers);
    EXPECT_EQ(1, unlock().state);
}

TEST_F(VyxSpeedUp, TheButtonWaitsForTriesAndTimeSinceInstallAndPayersGetThePlainOne) {
    unlockCondition(R"({"x2_speed_up_try_count_to_unlock": 3})");
    struct Case {
        unsigned tries;
        bool available;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        video_ads::api::VideoAds::get()->setTryCounter(c.tries);
        bool viaVideo = false;
        EXPECT_EQ(c.available, vyx::isSpeedUpAvailable(viaVideo)) << c.tries;
        EXPECT_TRUE(viaVideo) << c.tries;
    }
    // Installed less than "2000d" ago: the plain button.
    unlockCondition(R"({"ads_speed_up_time_from_install": "2000d"})");
    bool viaVideo = true;
    EXPECT_TRUE(vyx::isSpeedUpAvailable(viaVideo));
    EXPECT_FALSE(viaVideo);
}

class VyxSpeedUpPayer : public VyxSpeedUp {
protected:
    bool payer() const override { return true; }
};

TEST_F(VyxSpeedUpPayer, APayerGetsThePlainButtonUnlessTheMissionLocksIt) {
    bool viaVideo = true;
    EXPECT_TRUE(vyx::isSpeedUpAvailable(viaVideo));
    EXPECT_FALSE(viaVideo);
    // Payers are let in by default.
    EXPECT_EQ(VYXAdsLogic::kCanShow, ads().getShowState(AdsType::SpeedUp));
    // The mission's lock removes the button for everyone.
    game_test::FakeCampaign::get()->setProgress(0, 0);
    game_test::configDict(kExperiments, "vyx.speedup_locked").addBool("1-1", true);
    EXPECT_FALSE(vyx::isSpeedUpAvailable(viaVideo));
}

TEST_F(VyxSpeedUp, TheVideosStatusFollowsInstallTimeAndLoading) {
    EXPECT_EQ(VYXAdsLogic::kCanShow, ads().getShowState(AdsType::SpeedUp));
    unlockCondition(R"({"ads_additional_hero_time_from_install": "2000d"})");
    EXPECT_EQ(VYXAdsLogic::kNotAvailable, ads().getShowState(AdsType::AdditionalHero));
    // Airborne reinforcements have no time lock.
    game_test::setConfigJson(kVideo, "rewarded_features_settings.vyx_battle_videos_settings",
                             "vyx_battle_videos_unlock_condition",
                             R"({"ads_energy_boost_time_from_install": "2000d"})");
    EXPECT_EQ(VYXAdsLogic::kNotAvailable, ads().getShowState(AdsType::EnergyBoost));
    videoAds->setReady(false);
    EXPECT_EQ(VYXAdsLogic::kNotLoaded, ads().getShowState(AdsType::AirborneReinforcements));
    test_support::logs().expectLog(R"x(!"Fail to " "(uint)adsType < ARR_SZ(adsTypeNames)"" !!!")x");
    EXPECT_EQ(VYXAdsLogic::kNotAvailable, ads().getShowState(AdsType(5)));
}

} // namespace vyx_speed_up_test
