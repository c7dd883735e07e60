// The activity event over its owner state at a fixed server time: the
// checkpoints the client adds (and their limit), the phases on the timers,
// tracks and main prizes, the current checkpoint, collecting and opening,
// the loot table, activity points and bought levels, and a full enter while
// its requests are pending.
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"

#include "sources/Context/game_event_ids.h"

#include <memory>
#include <vector>

namespace {

using namespace activity_event_test;
namespace messages = proto_vantor::activity_event;

// The 1-based numbers of the added checkpoints whose reward on `track` is a
// main prize of `type`.
std::vector<uint32_t> addedMainPrizes(const ActivityEvent& event, Pass track, Prize type) {
    std::vector<uint32_t> numbers;
    for (uint32_t i = 10; i < event.getCheckpointsCount(); ++i)
        if (event.isCheckpointMainPrize(i, track) && event.getMainPrizeType(i, track) == type)
            numbers.push_back(i + 1);
    return numbers;
}

// An event object of its own, as each load makes one anew.
struct LoadableEvent : ActivityEvent {
    using ActivityEvent::_loadImpl;
};

class ActivityEventFeature : public ActivityEventTest {};

TEST_F(ActivityEventFeature, AddsCheckpointsFiveSpacingsPastThePlayerOnWholeSpacings) {
    struct Case {
        const char* name;
        uint32_t points;
        std::vector<uint32_t> spacings;
        uint32_t last;
        std::vector<uint32_t> track1Prizes;
    };
    const Case cases[] = {
        {"no points", 0, {0, 3}, 25, {13, 16, 19, 22, 25}},
        {"2050 points", 2050, {0, 3}, 34, {13, 16, 19, 22, 25, 28, 31, 34}},
        {"no spacing", 0, {0, 0, 0, 0}, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityEvent* event = enter([&](messages::ActivityEvent& message) {
            message.set_points(c.points);
            message.clear_levels_between_main_prize();
            for (uint32_t spacing : c.spacings)
                message.add_levels_between_main_prize(spacing);
        });
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getCheckpointsCount(), c.last);
        EXPECT_EQ(addedMainPrizes(*event, Pass::General1, Prize::Prize2), c.track1Prizes);
        EXPECT_EQ(addedMainPrizes(*event, Pass::General2, Prize::Prize3), std::vector<uint32_t>{});
        EXPECT_EQ(event->getPointsToCheckpoint(c.last - 1), c.last * 100);
    }
}

TEST_F(ActivityEventFeature, TheTwoSpacingsOfTheOwnerStateShareTheSmallerStep) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getCheckpointsCount(), 25u);
    EXPECT_EQ(addedMainPrizes(*event, Pass::General2, Prize::Prize3), (std::vector<uint32_t>{15, 20, 25}));
    EXPECT_FALSE(event->isCheckpointMainPrize(11, Pass::Free));
    EXPECT_TRUE(event->getCheckpointReward(11, Pass::Free).isEmpty());
}

TEST_F(ActivityEventFeature, OnlyItsOwnPointsExtendTheCheckpoints) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    setOwned(ResourceType::Gold, 100000);
    EXPECT_EQ(event->getCheckpointsCount(), 25u);
    setOwned(ResourceType::ActivityEventPoints, 2050);
    EXPECT_EQ(event->getCheckpointsCount(), 34u);

    ActivityEventSummon* summon = enterSummon();
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(ActivityEvent::get()->getCheckpointsCount(), 0u) << "the event's own message is absent";
    EXPECT_EQ(summon->getCheckpointsCount(), 25u);
    setOwned(ResourceType::ActivityEventPoints, 5000);
    EXPECT_EQ(summon->getCheckpointsCount(), 25u);
    setOwned(ResourceType::ActivityEventSummonPoints, 2050);
    EXPECT_EQ(summon->getCheckpointsCount(), 34u);
    EXPECT_EQ(summon->getPoints(), 2050);
}

TEST_F(ActivityEventFeature, BrokenServerValuesStopAtTheLimitWithOneReport) {
    const std::string kLimit = checkReport("!\"Fail to \" \"last <= limit\"\" !!!\"");
    struct Case {
        const char* name;
        EventEdit edit;
        uint32_t count;
        size_t reports;
    };
    const auto spacings = [](uint32_t spacing) {
        return [spacing](messages::ActivityEvent& message) {
            message.set_levels_between_main_prize(1, spacing);
            message.set_levels_between_main_prize(2, spacing);
        };
    };
    const Case cases[] = {
        // A spacing of 999 or more counts as none.
        {"a spacing of 10^8", spacings(100000000), 10, 0},
        {"a spacing of 998", spacings(998), 10 + 998, 1},
        {"a point per level and 10^9 points",
         [](messages::ActivityEvent& message) {
             message.set_points_for_level(1);
             message.set_points(1000000000);
         },
         10 + 999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        logs().expectLog(kLimit);
        ActivityEvent* event = enter(c.edit);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getCheckpointsCount(), c.count);
        setOwned(ResourceType::ActivityEventPoints, 2000000000);
        EXPECT_EQ(event->getCheckpointsCount(), c.count);
        EXPECT_EQ(logs().count(kLimit), c.reports);
    }
}

class Phases : public ActivityEventTest {
protected:
    void SetUp() override {
        ActivityEventTest::SetUp();
        mListener.regEvent<game_event::Id::ActivityEventStateChanged>([this] { ++mStateChanges; });
    }
    static bool questsCount() { return ActivityEvent::get()->getQuests().isEnabled(); }
    event::SmartListener mListener;
    int mStateChanges = 0;
};

TEST_F(Phases, AnAbsentEventIsOverWithNothingLoaded) {
    enterAgain(proto_vantor::OwnerEnterResponse());
    ActivityEvent* event = ActivityEvent::get();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->isLoaded());
    EXPECT_FALSE(event->isActive());
    EXPECT_FALSE(event->isRunning());
    EXPECT_EQ(event->getCheckpointsCount(), 0u);
    EXPECT_EQ(event->getUpdateTimestamp(), 0);
    runFor(86400.0 * 30);
    EXPECT_EQ(mStateChanges, 0);
}

TEST_F(Phases, AFutureStartLoadsTheCheckpointsAndStartsOnItsTimer) {
    ActivityEvent* event =
        enter([](messages::ActivityEvent& message) { message.set_start_timestamp(kNow + 60); });
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->isActive());
    EXPECT_EQ(event->getCheckpointsCount(), 25u);
    EXPECT_EQ(event->getCurrentCheckpointIndex(false), -1);
    EXPECT_FALSE(questsCount());
    runFor(30);
    EXPECT_EQ(mStateChanges, 0);
    runFor(31);
    EXPECT_EQ(mStateChanges, 1);
    EXPECT_TRUE(event->isActive());
    EXPECT_FALSE(event->isFinished());
    EXPECT_TRUE(questsCount());
    EXPECT_EQ(event->getUpdateTimestamp(), kNow + 60);
}

TEST_F(Phases, OnlyAnEndWithinThreeHoursGetsItsTimer) {
    struct Case {
        uint32_t secondsToEnd;
        bool finishes;
    };
    for (const Case& c : {Case{10799, true}, Case{4 * 3600, false}}) {
        SCOPED_TRACE(c.secondsToEnd);
        mStateChanges = 0;
        ActivityEvent* event = enter([&](messages::ActivityEvent& message) {
            message.set_end_timestamp(static_cast<uint32_t>(kNow + c.secondsToEnd));
            // No quests renew meanwhile and ask the server.
            message.clear_quests();
        });
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getSecondsToEnd(), c.secondsToEnd);
        runFor(4 * 3600 + 1);
        EXPECT_EQ(event->isFinished(), c.finishes);
        EXPECT_EQ(event->isCollectionPhase(), c.finishes);
        EXPECT_EQ(mStateChanges, c.finishes ? 1 : 0);
        EXPECT_EQ(questsCount(), !c.finishes);
    }
}

TEST_F(Phases, CheckpointsWithoutPointsFailTheLoad) {
    logs().expectLog(
        checkReport("!\"Fail to \" \"mCheckpoints.empty() || mPointsForCheckpoint > 0\"\" !!!\""));
    logs().expectLog("ActivityEvent");
    ActivityEvent* event = enter([](messages::ActivityEvent& message) { message.set_points_for_level(0); });
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->isLoaded());
    EXPECT_TRUE(logs().contains(
        checkReport("!\"Fail to \" \"mCheckpoints.empty() || mPointsForCheckpoint > 0\"\" !!!\"")));
}

TEST_F(ActivityEventFeature, NoTrackFollowsAMissingOne) {
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        for (messages::ActivityEventCheckpoint& checkpoint : *message.mutable_checkpoints())
            checkpoint.clear_general_reward();
    });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getPassLevelsCount(), 1u);
    EXPECT_EQ(event->getShop().getGeneralPassesCount(), 0u);
    EXPECT_TRUE(event->getCheckpointReward(0, Pass::General2).isEmpty());
}

TEST_F(ActivityEventFeature, ServerMarksOfMainPrizesOutsideTheCheckpointsAreReportedAndSkipped) {
    logs().expectLog(checkReport("!\"(int)index\" \" less than \" \"0\""));
    logs().expectLog(checkReport("!\"Invalid \" \"MainPrizeType\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"type != MainPrizeType::None\"\" !!!\""));
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.add_collected_main_prize(0);
        message.add_collected_main_prize(5);
        message.add_collected_general_main_prize(10);
        message.add_collected_general_3_main_prize(4);
        message.add_possible_main_prizes()->set_type(messages::MAIN_PRIZE_TYPE_NOT_SET);
        message.add_possible_main_prizes()->set_type(static_cast<messages::MainPrizeType>(7));
    });
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(logs().count(checkReport("!\"(int)index\" \" less than \" \"0\"")), 1u);
    EXPECT_EQ(logs().count(checkReport("!\"Fail to \" \"type != MainPrizeType::None\"\" !!!\"")), 2u);
    EXPECT_TRUE(event->getCheckpointReward(4, Pass::Free).isCollected());
    EXPECT_TRUE(event->getCheckpointReward(9, Pass::General1).isCollected());
    EXPECT_FALSE(event->getCheckpointReward(9, Pass::General3).isCollected());
    EXPECT_FALSE(event->getCheckpointReward(3, Pass::General3).isCollected()) << "not a main prize";
    EXPECT_EQ(event->getLimitedRewardsCount(Prize::Prize1), 2u);
}

TEST_F(ActivityEventFeature, TheCurrentCheckpointCountsWholeCheckpointsAndTheBoxOnRequest) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->isPremiumPointsBoxActive());
    EXPECT_EQ(event->getPremiumPointsBox(), 40u);
    struct Case {
        uint64_t points;
        int32_t plain, withBox;
    };
    for (const Case& c : {Case{59, -1, -1}, Case{60, -1, 0}, Case{99, -1, 0}, Case{100, 0, 0},
                          Case{250, 1, 1}, Case{260, 1, 2}}) {
        SCOPED_TRACE(c.points);
        setOwned(ResourceType::ActivityEventPoints, c.points);
        EXPECT_EQ(event->getCurrentCheckpointIndex(false), c.plain);
        EXPECT_EQ(event->getCurrentCheckpointIndex(true), c.withBox);
    }
}

TEST_F(ActivityEventFeature, CollectingRefusesInItsOrder) {
    const std::string kPassReport =
        checkReport("!\"Invalid \" \"ActivityEventShop::GeneralPassLevel\" \" enum value!!!\"");
    const std::string kBelowReport = checkReport("!\"(int)index\" \" less than \" \"0\"");
    const std::string kAboveReport =
        checkReport("!\"(int)index\" \" greater than \" \"(int)mCheckpoints.size()-1\"");
    for (const std::string& report : {kPassReport, kBelowReport, kAboveReport})
        logs().expectLog(report);
    struct Case {
        const char* name;
        uint32_t index;
        Pass pass;
        bool checkPass;
        bool result;
        std::string report;
    };
    const Case cases[] = {
        {"pass level 4 before a bad index", uint32_t(-1), Pass::None, true, false, kPassReport},
        {"index -1", uint32_t(-1), Pass::Free, true, false, kBelowReport},
        {"index past the last", 25, Pass::Free, true, false, kAboveReport},
        {"no reward on the track", 1, Pass::General3, false, false, ""},
        {"pass not owned", 0, Pass::General2, true, false, ""},
        {"pass not checked", 0, Pass::General2, false, true, ""},
        {"owned pass", 0, Pass::General1, true, true, ""},
        {"points below the need", 2, Pass::Free, true, false, ""},
        {"main prize beyond the points", 4, Pass::Free, true, false, ""},
    };
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.add_purchased_general_passes(1);
        message.mutable_checkpoints(1)->clear_general_reward_3();
    });
    ASSERT_NE(event, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = c.report.empty() ? 0 : logs().count(c.report);
        EXPECT_EQ(event->canCollectCheckpointReward(c.index, c.pass, c.checkPass), c.result);
        if (!c.report.empty()) {
            EXPECT_EQ(logs().count(c.report), before + 1);
        }
    }
    EXPECT_TRUE(event->canCollectAnyAtCheckpoint(0));
    EXPECT_FALSE(event->canCollectAnyAtCheckpoint(2));
    EXPECT_TRUE(event->hasRewardToCollect());

    setOwned(ResourceType::ActivityEventPoints, 500);
    EXPECT_TRUE(event->canCollectCheckpointReward(4, Pass::Free)) << "a main prize within the points";
    // Far past the added checkpoints' limit.
    logs().expectLog(checkReport("!\"Fail to \" \"last <= limit\"\" !!!\""));
    setOwned(ResourceType::ActivityEventPoints, 1000000);
    EXPECT_GT(event->getCurrentCheckpointIndex(false), int32_t(event->getCheckpointsCount()));
    EXPECT_TRUE(event->hasRewardToCollect()) << "walked from the last checkpoint, with no report";
    setOwned(ResourceType::ActivityEventPoints, 500);
    uint32_t next = 0;
    ASSERT_TRUE(event->findNextRewardCheckpoint(next));
    EXPECT_EQ(next, 5u);

    ActivityEvent* announced =
        enter([](messages::ActivityEvent& message) { message.set_start_timestamp(kNow + 60); });
    ASSERT_NE(announced, nullptr);
    setOwned(ResourceType::ActivityEventPoints, 1000);
    EXPECT_FALSE(announced->canCollectCheckpointReward(0, Pass::Free)) << "not active";
    EXPECT_FALSE(announced->hasRewardToCollect());
}

TEST_F(ActivityEventFeature, ACollectedRewardIsToldOnceAndCannotBeTakenAgain) {
    logs().expectLog(checkReport("!\"Fail to \" \"canCollectCheckpointReward(index, passLevel)\"\" !!!\""));
    ActivityEvent* event =
        enter([](messages::ActivityEvent& message) { message.add_purchased_general_passes(1); });
    ASSERT_NE(event, nullptr);
    game_test::takePendingBatch();
    EXPECT_TRUE(event->collectCheckpointReward(1, Pass::General1));
    EXPECT_TRUE(event->getCheckpointReward(1, Pass::General1).isCollected());
    EXPECT_FALSE(event->collectCheckpointReward(1, Pass::General1));
    EXPECT_FALSE(event->collectCheckpointReward(1, Pass::General2));
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"13.1 checkpoint_index: 1 is_general: true"});
    EXPECT_TRUE(event->canCollectAnyAtCheckpoint(1)) << "the free reward is left";
}

class Opening : public ActivityEventTest {
protected:
    // The open request sent for the running event at 500 points; invalid
    // when none was sent.
    GSProtocol::RequestHandle open(ActivityEvent& event, uint32_t index, Pass pass) {
        const bool sent = event.openMainPrizeAtCheckpoint(
            index, pass,
            [this](const gameAPI::Reward& limited, const gameAPI::Reward& unique,
                   const gameAPI::Reward& reward) {
                mOpened.push_back({limited.getNumItems(), unique.getNumItems(), reward.getNumItems()});
            });
        return sent ? started(kOpenPath) : GS_HANDLE_INVALID;
    }
    static messages::OpenActivityEventPrizeResponse prize() {
        messages::OpenActivityEventPrizeResponse response;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: "
            "7 } } "
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: OIL amount: 8 } } } "
            "limited_reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: OIL "
            "amount: "
            "3 } } }",
            &response));
        return response;
    }
    std::vector<std::vector<size_t>> mOpened;
};

TEST_F(Opening, TheServerDrawsThePrizeOnceAndTheLimitedCountRises) {
    logs().expectLog(checkReport("!\"Fail to \" \"!_isOpenPending(index, passLevel)\"\" !!!\""));
    ActivityEvent* event = enter([](messages::ActivityEvent& message) { message.set_points(500); });
    ASSERT_NE(event, nullptr);
    const GSProtocol::RequestHandle request = open(*event, 4, Pass::Free);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    messages::OpenActivityEventPrizeRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.ShortDebugString(), "level: 5");
    EXPECT_FALSE(event->openMainPrizeAtCheckpoint(4, Pass::Free, {})) << "pending";

    answer(request, prize());
    ASSERT_GE(frames.pumpUntil([&] { return !mOpened.empty(); }), 0);
    EXPECT_EQ(mOpened, (std::vector<std::vector<size_t>>{{1, 0, 2}}));
    EXPECT_TRUE(event->getCheckpointReward(4, Pass::Free).isCollected());
    EXPECT_EQ(event->getLimitedRewardsCount(Prize::Prize1), 3u);
    EXPECT_FALSE(event->canCollectCheckpointReward(4, Pass::Free));
}

TEST_F(Opening, AnEventGoneWhileItsRequestsArePendingHearsNothing) {
    ASSERT_NE(enter(), nullptr);
    auto event = std::make_unique<LoadableEvent>();
    messages::ActivityEvent message = ownerState().activity_event();
    message.set_points(500);
    ASSERT_TRUE(event->_loadImpl(message));
    const GSProtocol::RequestHandle request = open(*event, 4, Pass::Free);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    bool rated = false;
    ASSERT_NE(event->getRatings().requestRatings([&](const auto&) { rated = true; }), 0u);

    event.reset();
    if (GSProtocol::impl::findRequest(request))
        answer(request, prize());
    for (int i = 0; i < 30; ++i)
        frame();
    const GSProtocol::RequestHandle ratings = started(kRatingPath);
    if (ratings != GS_HANDLE_INVALID)
        answer(ratings, messages::GetActivityEventRatingResponse());
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(mOpened.empty());
    EXPECT_FALSE(rated);
}

TEST_F(ActivityEventFeature, EachVariantLoadsItsTasksAndTheSummonsRepeatAndCollectThemselves) {
    using Group = activity_event::api::ActivityEventQuests::AggregatorType;
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->getQuests().isEnabled());
    EXPECT_FALSE(event->getQuests().isRepeatable());
    EXPECT_FALSE(event->getQuests().isAutoCollect());
    activity_event::api::ActivityEventQuests::QuestInfo done;
    done.uid = "w1";
    done.aggregatorType = Group::Weekly;
    done.isCompleted = true;
    activity_event::api::quests_testing::setQuests(Group::Weekly, {done}, 0);
    EXPECT_FALSE(event->getQuests().hasQuestsToCollect(Group::Daily));
    EXPECT_TRUE(event->getQuests().hasQuestsToCollect(Group::Weekly));
    EXPECT_TRUE(event->getQuests().hasQuestsToCollect(Group::Num));

    ActivityEventSummon* summon = enterSummon([](messages::ActivityEvent& message) {
        message.set_end_timestamp(static_cast<uint32_t>(kNow - 60));
    });
    ASSERT_NE(summon, nullptr);
    EXPECT_TRUE(summon->getQuests().isRepeatable());
    EXPECT_TRUE(summon->getQuests().isAutoCollect());
    EXPECT_FALSE(summon->getQuests().isEnabled()) << "finished";
    EXPECT_FALSE(summon->getQuests().hasQuestsToCollect(Group::Num)) << "collected by themselves";
}

TEST_F(ActivityEventFeature, APartialUpdateLoadsOnlyItsOwnBlock) {
    ASSERT_NE(enter(), nullptr);
    proto_vantor::PartialUpdateResponse update;
    update.mutable_activity_event_summon();
    LoadableEvent event;
    EXPECT_FALSE(event.partialUpdate(update));
    *update.mutable_activity_event() = ownerState().activity_event();
    LoadableEvent updated;
    EXPECT_TRUE(updated.partialUpdate(update));
    EXPECT_TRUE(updated.isActive());
    EXPECT_EQ(updated.getCheckpointsCount(), 25u);
}

TEST_F(ActivityEventFeature, TheLootTableShowsEachGroupsShareAndOneLimitedReward) {
    const std::string kTwoItems = checkReport("!\"Fail to \" \"(uint)rewardItems.size() == 1\"\" !!!\"");
    const std::string kSecondLimited = checkReport("!\"Fail to \" \"!hasLimitedReward\"\" !!!\"");
    const std::string kNoSlots = checkReport("!\"Fail to \" \"numSlots > 0\"\" !!!\"");
    const std::string kNoTable = checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\"");
    for (const std::string& report : {kTwoItems, kSecondLimited, kNoSlots, kNoTable})
        logs().expectLog(report);
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    uint32_t slots = 0;
    const std::vector<ActivityEvent::PossibleReward> rewards =
        event->getMainPrizePossibleRewards(Prize::Prize1, slots);
    EXPECT_EQ(slots, 3u);
    ASSERT_EQ(rewards.size(), 3u);
    const float chances[] = {75, 75, 25};
    const uint64_t amounts[] = {10, 20, 7};
    for (size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_FLOAT_EQ(rewards[i].chance, chances[i]) << i;
        EXPECT_EQ(rewards[i].isLimited, i == 2) << i;
        EXPECT_EQ(rewards[i].reward.getItems()[0].getResource().amount, amounts[i]) << i;
    }
    EXPECT_EQ(logs().count(kTwoItems), 1u);
    EXPECT_EQ(logs().count(kSecondLimited), 1u);

    EXPECT_TRUE(event->getMainPrizePossibleRewards(Prize::Prize2, slots).empty());
    EXPECT_EQ(slots, 0u);
    EXPECT_EQ(logs().count(kNoSlots), 1u);
    EXPECT_TRUE(event->getMainPrizePossibleRewards(Prize::Prize3, slots).empty());
    EXPECT_EQ(logs().count(kNoTable), 1u);
}

TEST_F(ActivityEventFeature, ActivityPointsComeFromTheConfigAndAMissingKeyIsReportedOnce) {
    logs().expectLog(checkReport("points >= 0"));
    // The bundle prices every activity: a config that lacks one.
    game_test::configDict(kEventConfig, "activity_points").removeElem("weekly_quest");
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getActivityPoints(gameAPI::RewardedActivityType(0)), 10u);
    const auto weekly = gameAPI::RewardedActivityType(12);
    EXPECT_EQ(event->getActivityPoints(weekly), 0u);
    EXPECT_EQ(event->getActivityPoints(weekly), 0u);
    EXPECT_EQ(logs().count(checkReport("points >= 0")), 1u);
    EXPECT_TRUE(logs().contains("weekly_quest"));

    ActivityEventSummon* summon = enterSummon();
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->getActivityPoints(gameAPI::RewardedActivityType(0)), 0u);
}

TEST_F(ActivityEventFeature, LevelsAreBoughtOneToAHundredAtATime) {
    logs().expectLog(checkReport("!\"count\" \" less than \" \"1\""));
    logs().expectLog(checkReport("!\"count\" \" greater than \" \"100\""));
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    event->addLevels(0);
    event->addLevels(101);
    EXPECT_EQ(owned(ResourceType::ActivityEventPoints), 250u);
    event->addLevels(100);
    EXPECT_EQ(owned(ResourceType::ActivityEventPoints), 10250u);
    EXPECT_EQ(event->getCheckpointsCount(), 115u) << "five spacings past checkpoint 102, on whole spacings";
}

} // namespace
