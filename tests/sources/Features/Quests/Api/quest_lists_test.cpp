// The quest lists over the fixture owner state: the restarting lists' renewal
// timer, request and answers, their complete-any fan-out and the daily
// routine; the bootcamp's milestones and deadline; the daily login's days and
// its last window; the story's progress events, chapter reward and reminder.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/sources/Features/Quests/Api/quests_feature_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

namespace {

using namespace quests_test;
using quests::api::BaseQuestsLogic;
using quests::api::CollectRewardResult;
using quests::api::RestartingQuestsLogic;
using quests::api::StoryQuestsLogic;
using test_support::logs;
using Record = game_test::EventSink::Record;

constexpr const char* kGetQuestsPath = "/proto_gs_api/owner/get_quests";

class QuestListsTest : public QuestsFeatureTest {
protected:
    // Frames until `done`, at most `seconds` of the virtual clock.
    bool framesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    size_t running(const std::string& path) {
        size_t n = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            n += pathOf(request) == path;
        return n;
    }
};

// ---- Restarting lists

TEST_F(QuestListsTest, APassedRenewalAsksForTheDailyQuestsAfterASecondOnceAtATime) {
    RestartingQuestsLogic& daily = quests()->getDailyQuests();
    daily.load(game_test::restartingQuests({{Type::KillTank, 1, 5, 1}}, kNow - 10), {});
    EXPECT_EQ(daily.canCollectQuestReward(5, false), CollectRewardResult::NotAvailable);
    EXPECT_FALSE(framesUntil([&] { return running(kGetQuestsPath) > 0; }, 0.9f)) << "not before the second";
    ASSERT_TRUE(framesUntil([&] { return running(kGetQuestsPath) > 0; }, 0.5f));
    daily._requestNewQuests();
    frame();
    EXPECT_EQ(running(kGetQuestsPath), 1u);
    GSProtocol::RequestHandle request = started(kGetQuestsPath);
    proto_vantor::GetQuestsRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.ShortDebugString(), "aggregator_types: DAILY_QUESTS");

    EngineEvents renewed({RestartingQuestsLogic::kQuestsRenewedEvent});
    proto_vantor::GetQuestsResponse renewal;
    *renewal.mutable_quests()->mutable_daily_quests() =
        game_test::restartingQuests({{Type::SummonUnit, 2, 77}}, kNow + 86400);
    answer(request, renewal);
    ASSERT_TRUE(framesUntil([&] { return !renewed.received.empty(); }, 1.0f));
    EXPECT_EQ(renewed.received, (std::vector<std::pair<unsigned short, intptr_t>>{{193, 0}}));
    EXPECT_NE(daily.findQuest(77), nullptr);
    EXPECT_FALSE(daily.isRequestPending());
}

TEST_F(QuestListsTest, AnAnswerWithoutTheListIsReportedAndAskedAgainAMinuteLater) {
    RestartingQuestsLogic& weekly = quests()->getWeeklyQuests();
    weekly._requestNewQuests();
    GSProtocol::RequestHandle request = started(kGetQuestsPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::GetQuestsRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.ShortDebugString(), "aggregator_types: WEEKLY_QUESTS");
    logs().expectLog("!\"Fail to \" \"success\"\" !!!\"");
    answer(request, proto_vantor::GetQuestsResponse());
    ASSERT_TRUE(framesUntil([&] { return !weekly.isRequestPending(); }, 1.0f));
    EXPECT_EQ(weekly.findQuest(11)->getType(), Type::CompleteAnyWeeklyQuest) << "the old quests stay";
    EXPECT_FALSE(framesUntil([&] { return running(kGetQuestsPath) > 0; }, 59.0f));
    EXPECT_TRUE(framesUntil([&] { return running(kGetQuestsPath) > 0; }, 2.0f));
}

TEST_F(QuestListsTest, OutsideTheOwnerModeTheFeatureIsFetchedAgainInstead) {
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Attack);
    quests()->getDailyQuests()._requestNewQuests();
    frame();
    EXPECT_EQ(running(kGetQuestsPath), 0u);
    EXPECT_TRUE(quests()->isOutOfDate());
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
}

TEST_F(QuestListsTest, FinishedQuestsTellTheCompleteAnyQuestsOfTheirList) {
    quests()->getDailyQuests().load(
        game_test::restartingQuests(
            {{Type::CompleteAnyDailyQuest, 1, 1}, {Type::ViewAdVideo, 1, 2}, {Type::KillTank, 1, 3}},
            kNow + 3600),
        {});
    quests()->getWeeklyQuests().load(
        game_test::restartingQuests({{Type::CompleteAnyWeeklyQuest, 1, 4}, {Type::SpendOil, 1, 5}},
                                    kNow + 3600),
        {});
    ASSERT_NE(quests()->getDailyQuests().findQuest(2), nullptr);
    game_test::EventSink sink({});
    const int kill = int(Type::KillTank), ad = int(Type::ViewAdVideo), oil = int(Type::SpendOil);
    struct Case {
        Type type;
        std::vector<Record> heard;
    };
    const Case cases[] = {
        // The daily complete-any quest finishing on the way tells nothing more.
        {Type::KillTank, {{26, 1}, {0, 1}, {kill, 1}}},
        {Type::ViewAdVideo, {{140, 1}, {ad, 1}}},
        {Type::SpendOil, {{26, 1}, {8, 1}, {oil, 1}}},
        // Finished quests tell nothing again.
        {Type::KillTank, {{kill, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        gameAPI::QuestEvent::notify(c.type, 1, 0);
        EXPECT_EQ(sink.takeQuests(), c.heard);
    }
}

TEST_F(QuestListsTest, TheDailyRoutineRecommendsTheFirstQuestToCollectOrToPlay) {
    RestartingQuestsLogic& daily = quests()->getDailyQuests();
    EXPECT_EQ(daily.getCurrentQuest(), nullptr) << "no routine configured";
    game_test::setConfigJson(41, "", "daily_routine_quests", R"(["summon_unit", "kill_tank", "spend_gold"])");
    daily.load(
        game_test::restartingQuests(
            {{Type::SummonUnit, 1, 1, 1}, {Type::KillTank, 3, 2}, {Type::SpendGold, 5, 3}}, kNow + 3600),
        {});
    EXPECT_EQ(daily.getCurrentQuest()->getUid(), 1u) << "finished, to collect";
    ASSERT_TRUE(daily.collectQuestReward(1, false));
    EXPECT_EQ(daily.getCurrentQuest()->getUid(), 2u) << "the collected type is passed";
    EXPECT_EQ(quests()->getWeeklyQuests().getCurrentQuest(), nullptr);
    game_test::setConfigJson(41, "", "daily_routine_quests", "[]");
    EXPECT_EQ(daily.getCurrentQuest(), nullptr);
}

// ---- Bootcamp and daily login

TEST_F(QuestListsTest, BootcampMilestonesOpenWithFinishedQuestsAndEventsStopAtItsDeadline) {
    quests::api::BootcampQuestsLogic& bootcamp = quests()->getBootcampQuests();
    ASSERT_EQ(bootcamp.getFinishedCount(), 2u);
    EXPECT_TRUE(bootcamp.canCollectReward(0, false));
    EXPECT_TRUE(bootcamp.canCollectReward(1, false));
    EXPECT_FALSE(bootcamp.canCollectReward(2, false));
    logs().expectLog("!\"(int)rewardIndex\" \" greater than \" \"(int)storage.size()-1\"");
    EXPECT_FALSE(bootcamp.canCollectReward(5, false));
    ASSERT_TRUE(bootcamp.collectReward(1, false));
    EXPECT_EQ(takeRewardActions(), std::vector<std::string>{"4 1 0"});
    EXPECT_TRUE(bootcamp.hasRewardToCollect());

    // Past completion: quests stand still, finished ones still pay.
    GSProtocol::testing::setServerTime(1086400);
    gameAPI::QuestEvent::notify(Type::SpendGold, 100, 0);
    EXPECT_EQ(bootcamp.getFinishedCount(), 2u);
    EXPECT_TRUE(bootcamp.canCollectReward(0, false));
    GSProtocol::testing::setServerTime(1172800);
    EXPECT_FALSE(bootcamp.canCollectReward(0, false));
    EXPECT_FALSE(bootcamp.isActive());
}

TEST_F(QuestListsTest, DailyLoginDaysOpenOnePeriodAfterAnother) {
    auto& daily = quests()->getDailyLoginQuests();
    auto counters = [&] {
        std::vector<uint32_t> values;
        for (const auto& quest : daily.getAllQuests())
            values.push_back(quest->getCounter());
        return values;
    };
    struct Case {
        int64_t at;
        std::vector<uint32_t> counters;
    };
    const Case cases[] = {
        {kNow + 86399, {0, 0, 0, 0, 0, 0, 0}},
        {kNow + 86400, {1, 0, 0, 0, 0, 0, 0}},
        // Day 0 is finished, so only days 1 and 2 move.
        {kNow + 3 * 86400, {1, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - kNow);
        GSProtocol::testing::setServerTime(c.at);
        gameAPI::QuestEvent::notify(Type::DailyLogin, 1, 0);
        EXPECT_EQ(counters(), c.counters);
    }
    proto_vantor::DailyLoginQuests broken;
    *broken.add_quests() = game_test::questMessage({Type::DailyLogin, 1, 1});
    broken.set_start_timestamp(kNow);
    daily.load(broken);
    logs().expectLog("!\"mQuestPeriod\" \" less than \" \"1\"");
    gameAPI::QuestEvent::notify(Type::DailyLogin, 1, 0);
    EXPECT_EQ(counters(), std::vector<uint32_t>{0});
}

TEST_F(QuestListsTest, TheLastRegularDailyLoginRewardClosesTheListAtOnceWithoutAWindow) {
    auto& daily = quests()->getDailyLoginQuests();
    proto_vantor::DailyLoginQuests one;
    *one.add_quests() = game_test::questMessage({Type::DailyLogin, 1, 9, 1, 0, 5});
    one.set_start_timestamp(kNow - 86400);
    one.set_time_for_complete_quest(86400);
    daily.load(one);
    ASSERT_TRUE(daily.isActive());
    EngineEvents changed({quests::api::DailyLoginQuestsLogic::kChangedEvent});
    ASSERT_TRUE(daily.collectQuestReward(9, false));
    EXPECT_EQ(changed.count(204), 1u);
    EXPECT_EQ(daily.getCollectBefore(), kNow);
    EXPECT_FALSE(daily.isActive());
    EXPECT_EQ(takeRewardActions(), std::vector<std::string>{"5 9 0"});
    framesUntil([] { return false; }, 1.5f);
    EXPECT_EQ(changed.count(204), 1u) << "no timer";
}

// ---- Story

TEST_F(QuestListsTest, StoryQuestsTellTheirProgressAndTheCurrentQuestItsOwn) {
    StoryQuestsLogic& story = quests()->getStoryQuests();
    // Unpaid, the finished summon quest comes first.
    ASSERT_EQ(story.getCurrentQuest()->getUid(), 52u);
    EngineEvents events({StoryQuestsLogic::kQuestChangedEvent, StoryQuestsLogic::kCurrentQuestChangedEvent});
    gameAPI::QuestEvent::notify(Type::SummonUnit, 1, 0);
    EXPECT_EQ(events.count(264), 0u) << "finished before";
    EXPECT_EQ(events.count(265), 1u);
    gameAPI::QuestEvent::notify(Type::KillTank, 1, 0);
    EXPECT_EQ(events.count(264), 1u);
    EXPECT_EQ(events.received.back().second, reinterpret_cast<intptr_t>(story.findQuest(53)));
    EXPECT_EQ(events.count(265), 1u) << "not the current quest's type";

    logs().expectLog("!\"Fail to \" \"isVip == false\"\" !!!\"");
    EXPECT_FALSE(story.collectQuestReward(52, true));
    EXPECT_TRUE(takeRewardActions().empty());
}

TEST_F(QuestListsTest, TheChapterRewardPaysOnceAndItsAnswerBringsTheNextChapter) {
    StoryQuestsLogic& story = quests()->getStoryQuests();
    game_test::loadStoryQuests(*quests(), {{Type::SummonUnit, 1, 61, 1, 0, 5}}, 3);
    EXPECT_FALSE(story.canCollectChapterReward());
    EngineEvents events({StoryQuestsLogic::kChangedEvent, StoryQuestsLogic::kQuestChangedEvent});
    ASSERT_TRUE(story.collectQuestRewardAndNotify(61, true));
    EXPECT_EQ(events.count(264), 1u);
    ASSERT_TRUE(story.canCollectChapterReward());
    ASSERT_TRUE(story.collectChapterReward());
    // A second tap while the answer is out pays nothing.
    logs().expectLog("!\"Fail to \" \"canCollectChapterReward()\"\" !!!\"");
    EXPECT_FALSE(story.collectChapterReward());

    // The owner actions go ahead of the partial update.
    std::string batches;
    GSProtocol::RequestHandle request = startedBehindActions(game_test::kPartialUpdatePath, &batches);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    EXPECT_NE(batches.find("collect_quest_reward { aggregator_type: STORY_QUESTS quest_index: 61 }"),
              std::string::npos)
        << batches;
    EXPECT_NE(batches.find("collect_quest_aggregator_reward { aggregator_type: STORY_QUESTS }"),
              std::string::npos)
        << batches;
    proto_vantor::PartialUpdateRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.ShortDebugString(), "features: QUESTS");
    proto_vantor::PartialUpdateResponse next;
    next.mutable_quests()->mutable_story_quests()->set_chapter_number(4);
    *next.mutable_quests()->mutable_story_quests()->add_quests() =
        game_test::questMessage({Type::KillTank, 3, 71});
    answer(request, next);
    ASSERT_TRUE(framesUntil([&] { return events.count(263) > 0; }, 1.0f));
    EXPECT_EQ(story.getChapterNumber(), 4u);
    EXPECT_NE(story.findQuest(71), nullptr);
    EXPECT_TRUE(StoryQuestsLogic::isTasksButtonMarkShown());
}

TEST_F(QuestListsTest, AnAnswerWithoutStoryQuestsLeavesThePaidChapterUncollectable) {
    StoryQuestsLogic& story = quests()->getStoryQuests();
    game_test::loadStoryQuests(*quests(), {}, 3);
    ASSERT_TRUE(story.canCollectChapterReward()) << "an empty chapter qualifies";
    EXPECT_FALSE(story.hasRewardToCollect());
    ASSERT_TRUE(story.collectChapterReward());
    GSProtocol::RequestHandle request = startedBehindActions(game_test::kPartialUpdatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, proto_vantor::PartialUpdateResponse());
    ASSERT_TRUE(framesUntil([&] { return !story.isChapterRequestPending(); }, 1.0f));
    EXPECT_EQ(story.getChapterNumber(), 3u);
    EXPECT_FALSE(story.canCollectChapterReward());
    takeRewardActions();
}

TEST_F(QuestListsTest, AnAnswerReachingARecreatedListIsDropped) {
    auto gone = std::make_unique<QuestsLogic>();
    proto_vantor::StoryQuests chapter;
    chapter.set_chapter_number(1);
    gone->getStoryQuests().load(chapter);
    ASSERT_TRUE(gone->getStoryQuests().collectChapterReward());
    gone.reset();
    GSProtocol::RequestHandle request = startedBehindActions(game_test::kPartialUpdatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::PartialUpdateResponse next;
    next.mutable_quests()->mutable_story_quests()->set_chapter_number(2);
    EngineEvents events({StoryQuestsLogic::kChangedEvent});
    answer(request, next);
    framesUntil([] { return false; }, 0.5f);
    EXPECT_EQ(events.count(263), 0u);
    takeRewardActions();
}

TEST_F(QuestListsTest, TheTasksMarkShowsOnceTheCooldownAfterTheLastReminderPassed) {
    quests()->setSavedData(int64_t(1000), "last_reminder_timestamp", "story_quests");
    GSProtocol::testing::setServerTime(11799);
    EXPECT_FALSE(StoryQuestsLogic::isTasksButtonMarkShown());
    // Worked out once a run: the clock no longer counts.
    GSProtocol::testing::setServerTime(11800);
    EXPECT_FALSE(StoryQuestsLogic::isTasksButtonMarkShown());
    StoryQuestsLogic::testing::resetTasksButtonMark();
    EXPECT_TRUE(StoryQuestsLogic::isTasksButtonMarkShown());
    StoryQuestsLogic::hideTasksButtonMark();
    EXPECT_FALSE(StoryQuestsLogic::isTasksButtonMarkShown());
    EXPECT_EQ(quests()->getSavedData("last_reminder_timestamp", "story_quests").getInt64(0), 11800);
}

} // namespace
