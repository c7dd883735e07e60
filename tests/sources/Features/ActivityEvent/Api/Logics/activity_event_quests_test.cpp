// The activity events' quests: counting quest events into progress actions,
// the summon variant's automatic collection, the general pass bonus in
// single precision, and the renewal requests with their timer.
#include "sources/Features/ActivityEvent/Api/Logics/ActivityEventQuests.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/wrapper_harness.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace activity_event_test {
namespace {

using activity_event::api::ActivityEventQuests;
using Aggregator = ActivityEventQuests::AggregatorType;
using QuestType = gameAPI::QuestEvent::Type;
namespace messages = proto_vantor::activity_event;

constexpr const char* kQuestsPath = "/proto_gs_api/activity_event/get_activity_event_quests";

QuestType typeOf(proto_vantor::QuestType type) {
    return gameAPI::QuestEvent::typeFromProto(type);
}

struct LoadableEvent : ActivityEvent {
    using ActivityEvent::_loadImpl;
};

class ActivityEventQuestsTest : public ActivityEventTest {
protected:
    // The progress and collect actions recorded since the last call, as
    // "<member> <fields>" of the event's action category.
    static std::vector<std::string> actions() {
        std::vector<std::string> texts;
        for (const std::string& text : game_test::takeActionTexts())
            texts.push_back(text.substr(text.find('.') + 1));
        return texts;
    }
    static uint32_t counterOf(const ActivityEventQuests& quests, const char* uid) {
        return quests.getQuest(uid).counter;
    }
    int eventsOf(unsigned short id) const { return int(std::count(mEvents.begin(), mEvents.end(), id)); }
    void listen(unsigned short id) {
        mListener.regEvent(id, [this, id](void* param) {
            mEvents.push_back(id);
            mParams.push_back(reinterpret_cast<intptr_t>(param));
        });
    }

    event::SmartListener mListener;
    std::vector<unsigned short> mEvents;
    std::vector<intptr_t> mParams;
};

TEST_F(ActivityEventQuestsTest, QuestEventsAdvanceTheOpenQuestsOfBothListsInOneAction) {
    struct Case {
        const char* name;
        QuestType type;
        uint32_t value;
        int32_t extra;
        std::vector<std::string> actions;
        uint32_t daily, weekly;
    };
    const QuestType level = typeOf(proto_vantor::LEVEL_UP_UNIT);
    const Case cases[] = {
        {"a value of 0", level, 0, 0, {}, 1, 4},
        {"an extra value", level, 1, 1, {}, 1, 4},
        {"both lists",
         level,
         1,
         0,
         {"2 quests { aggregator_type: 1 quest_id: \"d_level\" counter: 2 } quests { aggregator_type: 2 "
          "quest_id: \"w_level\" counter: 5 }"},
         2,
         5},
        {"past the condition",
         level,
         5,
         0,
         {"2 quests { aggregator_type: 1 quest_id: \"d_level\" counter: 7 } quests { aggregator_type: 2 "
          "quest_id: \"w_level\" counter: 10 }"},
         7,
         10},
        {"completed quests count no more", level, 3, 0, {}, 7, 10},
    };
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    ActivityEventQuests& quests = event->getQuests();
    actions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quests.onQuestEvent(c.type, c.value, c.extra);
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(counterOf(quests, "d_level"), c.daily);
        EXPECT_EQ(counterOf(quests, "w_level"), c.weekly);
    }
    EXPECT_TRUE(quests.getQuest("d_level").isCompleted);
    EXPECT_TRUE(quests.hasQuestsToCollect(Aggregator::Daily));
    EXPECT_TRUE(quests.collectQuest("d_level"));
    logs().expectLog(checkReport("!\"Fail to \" \"canCollectQuest(uidStr)\"\" !!!\""));
    EXPECT_FALSE(quests.collectQuest("d_level")) << "collected once";
}

TEST_F(ActivityEventQuestsTest, TheSummonVariantCollectsEveryWholeCompletionAtOnce) {
    enterAgain(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("activity_event_summon.textproto"));
    ActivityEventSummon* summon = ActivityEventSummon::get();
    ASSERT_NE(summon, nullptr);
    listen(ActivityEventQuests::kPointsAddedEvent);
    const ResourceType points = ActivityEvent::getPointsResourceType(summon->getType());
    setOwned(points, 0);
    actions();
    summon->getQuests().onQuestEvent(typeOf(proto_vantor::SUMMON_UNIT), 6, 0);
    EXPECT_EQ(actions(), (std::vector<std::string>{"2 quests { quest_id: \"s_summon\" counter: 7 }",
                                                   "4 quest_id: \"s_summon\" count: 2",
                                                   "2 quests { quest_id: \"s_summon\" counter: 1 }"}));
    EXPECT_EQ(counterOf(summon->getQuests(), "s_summon"), 1u);
    EXPECT_FALSE(summon->getQuests().getQuest("s_summon").isCompleted) << "it counts on";
    EXPECT_EQ(eventsOf(ActivityEventQuests::kPointsAddedEvent), 1);
    EXPECT_EQ(owned(points), 10u);
}

TEST_F(ActivityEventQuestsTest, TheBonusIsThePassPercentageOfThePointsTruncatedInSinglePrecision) {
    struct Case {
        int percent;
        const char* uid;
        uint32_t bonus;
    };
    for (const Case& c : {Case{50, "d_level", 7}, Case{30, "d_summon", 2}, Case{0, "d_level", 0}}) {
        SCOPED_TRACE(c.percent);
        game_test::setConfigJson(kEventConfig, "", "general_pass_bonus", std::to_string(c.percent).c_str());
        ActivityEvent* event = enter();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getQuests().getQuest(c.uid).bonusPoints, c.bonus);
    }
}

TEST_F(ActivityEventQuestsTest, OnlyAnUpdateWithinThreeHoursAsksForItsList) {
    struct Case {
        const char* name;
        int64_t daily, weekly;
        bool asks;
    };
    const Case cases[] = {
        {"never", 0, 0, false},
        {"past three hours", kNow + 10801, kNow + 20000, false},
        {"within three hours", kNow + 600, kNow + 20000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(enter([&](messages::ActivityEvent& message) {
                      message.mutable_quests()->set_update_daily_quests_timestamp(uint32_t(c.daily));
                      message.mutable_quests()->set_update_weekly_quests_timestamp(uint32_t(c.weekly));
                  }),
                  nullptr);
        runFor(601);
        const GSProtocol::RequestHandle request = started(kQuestsPath);
        EXPECT_EQ(request != GS_HANDLE_INVALID, c.asks);
        if (request == GS_HANDLE_INVALID)
            continue;
        messages::GetActivityEventQuestsRequest sent;
        ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
        EXPECT_EQ(sent.ShortDebugString(), "aggregator_types: DAILY_QUESTS");
        answer(request, messages::GetActivityEventQuestsResponse());
    }
}

TEST_F(ActivityEventQuestsTest, AWeeklyAnswerRenewsTheWeeklyListAlone) {
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.mutable_quests()->set_update_weekly_quests_timestamp(uint32_t(kNow + 60));
    });
    ASSERT_NE(event, nullptr);
    listen(ActivityEventQuests::kQuestsReloadedEvent);
    runFor(61);
    const GSProtocol::RequestHandle request = started(kQuestsPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    messages::GetActivityEventQuestsResponse response;
    messages::ActivityEventQuest* quest = response.mutable_quests()->mutable_weekly_quests()->add_quests();
    quest->set_quest_id("w_new");
    quest->set_quest_type(proto_vantor::SUMMON_UNIT);
    quest->set_condition(4);
    response.mutable_quests()->set_update_weekly_quests_timestamp(uint32_t(kNow + 7 * 86400));
    answer(request, response);
    ASSERT_GE(frames.pumpUntil([&] { return !mEvents.empty(); }), 0);
    EXPECT_EQ(mParams, std::vector<intptr_t>{1});
    EXPECT_EQ(event->getQuests().getQuestsCount(Aggregator::Weekly), 1u);
    EXPECT_EQ(event->getQuests().getQuest("w_new").aggregatorType, Aggregator::Weekly);
    EXPECT_EQ(event->getQuests().getQuestsCount(Aggregator::Daily), 3u);
    EXPECT_EQ(ActivityEventQuests::testing::requestId(event->getQuests()), 0u);
}

TEST_F(ActivityEventQuestsTest, ARequestASessionEndDroppedDoesNotHoldBackTheNextOne) {
    ASSERT_NE(enter(), nullptr);
    auto event = std::make_unique<LoadableEvent>();
    const auto loadDueIn = [&](int64_t seconds) {
        messages::ActivityEvent message = ownerState().activity_event();
        message.mutable_quests()->set_update_daily_quests_timestamp(
            uint32_t(api_tools::getServerTime() + seconds));
        ASSERT_TRUE(event->_loadImpl(message));
    };
    ASSERT_NO_FATAL_FAILURE(loadDueIn(60));
    runFor(61);
    const GSProtocol::RequestHandle dropped = started(kQuestsPath);
    ASSERT_NE(dropped, GS_HANDLE_INVALID);
    ASSERT_NE(ActivityEventQuests::testing::requestId(event->getQuests()), 0u);

    gameAPI::protocol::endSession();
    gameAPI::protocol::beginSession(-1);
    // The transport's late answer finds no request of the new session.
    answer(dropped, messages::GetActivityEventQuestsResponse());
    ASSERT_NO_FATAL_FAILURE(loadDueIn(60));
    runFor(61);
    const auto asked = [&] {
        for (GSProtocol::RequestHandle request : transport().running)
            if (request != dropped && pathOf(request) == kQuestsPath)
                return true;
        return false;
    };
    EXPECT_TRUE(asked());
}

} // namespace
} // namespace activity_event_test
