// The possibility checker over the quest lists as the server sends them: the
// bootcamp's and the daily login's rewards and news, and the quest-list test
// of the daily, weekly and campaign lists with and without their VIP safes.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "tests/sources/Features/Quests/Api/quests_feature_fixture.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/video_ads_stage.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace possibility_checker_quests_test {

using quests_test::QuestsFeatureTest;
using Type = gameAPI::QuestEvent::Type;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerQuests : public QuestsFeatureTest {};

TEST_F(PossibilityCheckerQuests, TheBootcampLightsItsRewardsAndNewsWhileItRuns) {
    quests::api::BootcampQuestsLogic& bootcamp = quests()->getBootcampQuests();
    ASSERT_TRUE(bootcamp.isActive());
    EXPECT_TRUE(check(30)) << "two quests finished";
    EXPECT_TRUE(check(31));
    bootcamp.markSeen();
    EXPECT_FALSE(check(31));
    for (int index = 0; bootcamp.canCollectReward(index, false); ++index)
        ASSERT_TRUE(bootcamp.collectReward(index, false));
    EXPECT_FALSE(check(30));

    // Past its collecting time the bootcamp no longer runs.
    GSProtocol::testing::setServerTime(1172800 + 1);
    ASSERT_FALSE(bootcamp.isActive());
    EXPECT_FALSE(check(30));
    EXPECT_FALSE(check(31));
}

TEST_F(PossibilityCheckerQuests, TheDailyLoginLightsAFinishedDayUntilItsRewardClosesTheList) {
    quests::api::DailyLoginQuestsLogic& daily = quests()->getDailyLoginQuests();
    const auto load = [&daily](uint32_t counter) {
        proto_vantor::DailyLoginQuests one;
        *one.add_quests() = game_test::questMessage({Type::DailyLogin, 1, 9, counter, 0, 5});
        one.set_start_timestamp(quests_test::kNow - 86400);
        one.set_time_for_complete_quest(86400);
        daily.load(one);
    };
    load(0);
    ASSERT_TRUE(daily.isActive());
    EXPECT_FALSE(check(28)) << "its day not logged in";
    load(1);
    EXPECT_TRUE(check(28));
    // The last day's reward closes the list at once.
    ASSERT_TRUE(daily.collectQuestReward(9, false));
    EXPECT_FALSE(check(28));
}

// A list of `name` with one quest of `counter` of 2 and the two rewards'
// collected flags.
std::string listText(const std::string& name, uint32_t counter, bool rewardCollected, bool vipCollected) {
    const auto reward = [](const char* field, bool collected) {
        return std::string(field) +
               " { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 10 "
               "} }" +
               (collected ? " is_collected: true" : "") + " }";
    };
    return name + " { quests { quest_type: KILL_TANK condition: 2 counter: " + std::to_string(counter) +
           " quest_id: 9 " + reward("reward", rewardCollected) + " " + reward("vip_reward", vipCollected) +
           " } }";
}

TEST_F(PossibilityCheckerQuests, EachQuestListLightsAFinishedRewardOrASafeReadyToOpen) {
    // The safe's state: none, closed and not bought (VIP 0 cannot open it),
    // bought and still closed, or opened (its contents taken).
    enum class Safe { None, Closed, Bought, Opened };
    struct Case {
        const char* name;
        uint32_t counter;
        bool rewardCollected;
        bool vipCollected;
        Safe safe;
        bool lit;
    };
    const Case cases[] = {
        {"unfinished", 1, false, false, Safe::None, false},
        {"finished", 2, false, false, Safe::None, true},
        {"collected, its VIP reward left without a safe", 2, true, false, Safe::None, false},
        {"collected, its VIP reward left with a closed safe", 2, true, false, Safe::Closed, false},
        {"collected, its VIP reward left with an opened safe", 2, true, false, Safe::Opened, true},
        {"both collected with an opened safe", 2, true, true, Safe::Opened, false},
        {"unfinished with a bought safe", 1, false, false, Safe::Bought, true},
    };
    struct List {
        const char* field;
        const char* safeType;
        uint32_t row;
    };
    const List lists[] = {{"daily_quests", "DAILY_QUESTS_VIP_SAFE", 69},
                          {"weekly_quests", "WEEKLY_QUESTS_VIP_SAFE", 70},
                          {"campaign_quests", "CAMPAIGN_QUESTS_VIP_SAFE", 71}};
    for (const List& list : lists) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(list.field) + ": " + c.name);
            std::string text = "quests { ";
            for (const List& other : lists)
                text += &other == &list ? listText(other.field, c.counter, c.rewardCollected, c.vipCollected)
                                        : listText(other.field, 0, false, false);
            text += " }";
            if (c.safe != Safe::None)
                text +=
                    std::string(" vip_safes { vip_safe_type: ") + list.safeType +
                    (c.safe == Safe::Closed ? "" : " is_open: true") +
                    " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD"
                    " amount: 3 } }" +
                    (c.safe == Safe::Opened ? " is_collected: true" : "") + " } }";
            proto_vantor::PartialUpdateResponse update;
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &update)) << text;
            quests()->partialUpdate(update);
            for (const List& other : lists)
                EXPECT_EQ(check(other.row), &other == &list && c.lit) << other.row;
            EXPECT_EQ(check(68), c.lit);
        }
    }
}

// The ad quests logic of a rewarded video ready at once; the first video
// waits an hour after the last ad, the later ones three.
class PossibilityCheckerAdQuests : public QuestsFeatureTest {
protected:
    void SetUp() override {
        mStage = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(QuestsFeatureTest::SetUp());
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings", {{"ad_quests", {{"cooldowns", {"1h", "3h"}}}}}}});
    }
    void TearDown() override {
        QuestsFeatureTest::TearDown();
        mStage.reset();
    }
    // The last ad `secondsAgo`; the daily list holds one ad quest of `counter`
    // videos of 2, loaded after the ads so that its video is ready.
    void load(int64_t secondsAgo, uint32_t counter) {
        ASSERT_NO_FATAL_FAILURE(mStage->load("ad_quests_video { video_ids: [\"q1\"] last_ad_timestamp: " +
                                             std::to_string(quests_test::kNow - secondsAgo) + " }"));
        game_test::loadDailyQuests(*quests(), {{Type::ViewAdVideo, 2, 3, counter}});
        ASSERT_NE(quests()->getDailyQuests().findQuest(3), nullptr);
    }
    std::unique_ptr<game_test::VideoAdsStage> mStage;
};

TEST_F(PossibilityCheckerAdQuests, AnUnfinishedAdQuestLightsOnceItsVideoCanShowAndTheMarkerIsDue) {
    struct Case {
        const char* name;
        int64_t secondsAgo;
        uint32_t counter;
        bool available;
    };
    const Case cases[] = {
        {"its cooldown passed", 2 * 3600, 0, true},
        {"within its cooldown", 60, 0, false},
        {"the second video's cooldown passed", 4 * 3600, 1, true},
        {"within the second video's cooldown", 2 * 3600, 1, false},
        {"finished", 2 * 3600, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(load(c.secondsAgo, c.counter));
        EXPECT_EQ(check(72), c.available);
        EXPECT_EQ(check(73), c.available) << "the marker was never seen";
    }
    ASSERT_NO_FATAL_FAILURE(load(2 * 3600, 0));
    video_ads::api::AdQuestsLogic::get()->markMarkerSeen();
    EXPECT_TRUE(check(72));
    EXPECT_FALSE(check(73)) << "the marker was just seen";
    mStage->setReady(false);
    EXPECT_FALSE(check(72)) << "no video ready";
}

} // namespace possibility_checker_quests_test
