// The activity-event wrappers: each call, for the event and its summon
// variant, against the owner action it records or the request it posts; any
// other feature records and sends nothing.
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = activity_event::api::protocol;
namespace messages = proto_vantor::activity_event;
using activity_event::api::ActivityEventQuests;
using Aggregator = ActivityEventQuests::AggregatorType;
using Pass = activity_event::api::ActivityEventShop::GeneralPassLevel;
using gameAPI::protocol::InputPolicy;
using Type = gameAPI::Feature::Type;

constexpr Type kEvent = Type::ActivityEvent, kSummon = Type::ActivityEventSummon, kOther = Type(29);
constexpr int kEventActions = 13, kSummonActions = 26;

ActivityEventQuests::QuestInfo questOf(const char* uid, Aggregator aggregator, uint32_t counter) {
    ActivityEventQuests::QuestInfo quest;
    quest.uid = uid;
    quest.aggregatorType = aggregator;
    quest.counter = counter;
    return quest;
}

const std::vector<ActivityEventQuests::QuestInfo> kThreeQuests = {questOf("a", Aggregator::Daily, 5),
                                                                  questOf("b", Aggregator::Weekly, 0),
                                                                  questOf("c", Aggregator::Daily, 2)};

class ActivityEventWrappers : public game_test::WrapperTest {};

TEST(ActivityEventConversion, AddsOneForDailyAndWeeklyAndReportsZeroOutside) {
    game_test::expectEnumConversion(
        [](int v) { return int(ActivityEventQuests::aggregatorTypeToProto(Aggregator(v))); }, 2,
        "AggregatorType", "ActivityEvent/Api/Logics/ActivityEventQuests.cpp");
}

TEST_F(ActivityEventWrappers, EachActionPicksItsEventsFamily) {
    const ActionCase cases[] = {
        {"progress", [] { protocol::action_setQuestsProgress(kEvent, kThreeQuests); }, kEventActions, 2,
         "quests { aggregator_type: 1 quest_id: \"a\" counter: 5 } quests { aggregator_type: 2 quest_id: "
         "\"b\" } "
         "quests { aggregator_type: 1 quest_id: \"c\" counter: 2 }"},
        {"summon progress", [] { protocol::action_setQuestsProgress(kSummon, kThreeQuests); }, kSummonActions,
         2,
         "quests { quest_id: \"a\" counter: 5 } quests { quest_id: \"b\" } quests { quest_id: \"c\" counter: "
         "2 }"},
        {"empty progress", [] { protocol::action_setQuestsProgress(kEvent, {}); }, kEventActions, 2, ""},
        {"empty summon progress", [] { protocol::action_setQuestsProgress(kSummon, {}); }, kSummonActions, 2,
         ""},
        // The event ignores the count, the summon event the aggregator.
        {"points", [] { protocol::action_collectQuestPoints(kEvent, Aggregator::Weekly, "q", 9); },
         kEventActions, 5, "aggregator_type: 2 quest_id: \"q\""},
        {"summon points of 0",
         [] { protocol::action_collectQuestPoints(kSummon, Aggregator::Weekly, "q", 0); }, kSummonActions, 4,
         "quest_id: \"q\" count: 1"},
        {"summon points of 1",
         [] { protocol::action_collectQuestPoints(kSummon, Aggregator::Daily, "q", 1); }, kSummonActions, 4,
         "quest_id: \"q\" count: 1"},
        {"summon points of 7",
         [] { protocol::action_collectQuestPoints(kSummon, Aggregator::Daily, "q", 7); }, kSummonActions, 4,
         "quest_id: \"q\" count: 7"},
        // The checkpoint index is sent as it is; the free track is not general.
        {"free reward", [] { protocol::action_collectReward(kEvent, 0, Pass::Free); }, kEventActions, 1, ""},
        {"third pass reward", [] { protocol::action_collectReward(kEvent, 4, Pass::General3); },
         kEventActions, 1, "checkpoint_index: 4 is_general: true general_reward_index: 2"},
        {"summon first pass reward", [] { protocol::action_collectReward(kSummon, 2, Pass::General1); },
         kSummonActions, 1, "checkpoint_index: 2 is_general: true"},
        {"rating reward", [] { protocol::action_collectRatingReward(kEvent); }, kEventActions, 4, ""},
        {"summon rating reward", [] { protocol::action_collectRatingReward(kSummon); }, kSummonActions, 3,
         ""},
        {"levels", [] { protocol::action_buyLevels(kEvent, 5); }, kEventActions, 3, "levels: 5"},
    };
    expectActions(cases);
}

TEST_F(ActivityEventWrappers, OtherFeaturesAndSummonLevelsRecordNothingAndTakeNoUid) {
    protocol::action_setQuestsProgress(kOther, kThreeQuests);
    protocol::action_collectQuestPoints(kOther, Aggregator::Daily, "q", 1);
    protocol::action_collectReward(kOther, 1, Pass::General1);
    protocol::action_collectRatingReward(kOther);
    protocol::action_buyLevels(kOther, 3);
    protocol::action_buyLevels(kSummon, 3);
    protocol::action_buyLevels(kEvent, 1);
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
}

TEST_F(ActivityEventWrappers, AnInvalidAggregatorIsReportedAndStillSent) {
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"AggregatorType\" \" enum value!!!\""));
    const game_test::RecordedAction action =
        recordOne([] { protocol::action_collectQuestPoints(kEvent, Aggregator::Num, "q", 1); });
    EXPECT_EQ(action.fields, "quest_id: \"q\"");
}

TEST_F(ActivityEventWrappers, EachRequestPicksItsEventsPathWithoutALeadingSlash) {
    const auto getQuests = [&](Type type, std::vector<Aggregator> types) {
        return post<messages::GetActivityEventQuestsRequest, messages::GetActivityEventQuestsResponse>(
            [=](protocol::QuestsCallback cb) { return protocol::request_getQuests(type, types, cb); });
    };
    const auto openPrize = [&](Type type, uint32_t index, Pass pass) {
        return post<messages::OpenActivityEventPrizeRequest, messages::OpenActivityEventPrizeResponse>(
            [=](protocol::PrizeCallback cb) { return protocol::request_openPrize(type, index, pass, cb); });
    };
    const auto getRating = [&](Type type, uint32_t hqLevel) {
        return post<messages::GetActivityEventRatingRequest, messages::GetActivityEventRatingResponse>(
            [=](protocol::RatingCallback cb) { return protocol::request_getRating(type, hqLevel, cb); });
    };
    const PostCase cases[] = {
        {"quests",
         [&] {
             return getQuests(kEvent, {Aggregator::Weekly, Aggregator::Daily});
         },
         "proto_gs_api/activity_event/get_activity_event_quests", "aggregator_types: 2 aggregator_types: 1",
         InputPolicy::BlockInputLateIndicator},
        // Checkpoints count from 1 on this path.
        {"free prize", [&] { return openPrize(kEvent, 0, Pass::Free); },
         "proto_gs_api/activity_event/open_activity_event_prize", "level: 1", InputPolicy::BlockInput},
        {"second pass prize", [&] { return openPrize(kEvent, 0, Pass::General2); },
         "proto_gs_api/activity_event/open_activity_event_prize",
         "level: 1 is_general: true general_reward_index: 1", InputPolicy::BlockInput},
        {"summon prize", [&] { return openPrize(kSummon, 4, Pass::General1); },
         "proto_gs_api/activity_event_summon/open_activity_event_summon_prize", "level: 5 is_general: true",
         InputPolicy::BlockInput},
        {"rating", [&] { return getRating(kEvent, 12); }, "proto_gs_api/activity_event/get_rating",
         "hq_level: 12", InputPolicy::Background},
        {"summon rating", [&] { return getRating(kSummon, 3); },
         "proto_gs_api/activity_event_summon/get_activity_event_summon_rating", "hq_level: 3",
         InputPolicy::Background},
    };
    expectPosts(cases);
}

TEST_F(ActivityEventWrappers, RequestsOfOtherFeaturesAndSummonQuestsSendNothing) {
    bool called = false;
    EXPECT_EQ(
        protocol::request_getQuests(kSummon, {Aggregator::Daily},
                                    [&](const messages::GetActivityEventQuestsResponse*) { called = true; }),
        0u);
    EXPECT_EQ(
        protocol::request_getQuests(kOther, {Aggregator::Daily},
                                    [&](const messages::GetActivityEventQuestsResponse*) { called = true; }),
        0u);
    EXPECT_EQ(
        protocol::request_openPrize(kOther, 0, Pass::Free,
                                    [&](const messages::OpenActivityEventPrizeResponse*) { called = true; }),
        0u);
    EXPECT_EQ(protocol::request_getRating(
                  kOther, 1, [&](const messages::GetActivityEventRatingResponse*) { called = true; }),
              0u);
    runFrames(3);
    EXPECT_TRUE(running().empty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(restarts().empty());
}

} // namespace
