// The activity event's ratings over the in-process transport: no request
// without points or a level, one answer kept until the points change while
// the event runs, each place's reward from the bundle's config (the first
// entry that covers it), nameless players left out, and the player's reward
// collected once after the end.
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"

#include <google/protobuf/text_format.h>

#include <vector>

namespace {

using namespace activity_event_test;
using activity_event::api::ActivityEventRatings;
namespace messages = proto_vantor::activity_event;
using Info = ActivityEventRatings::RatingsInfo;

// The gold of a place reward, 0 for none.
uint64_t goldOf(const ActivityEventRatings::PlaceReward& reward) {
    return reward ? reward->getResources().getAmount(ResourceType::Gold) : 0;
}

class Ratings : public ActivityEventTest {
protected:
    // Asks for the standings; the request sent, invalid when none was.
    GSProtocol::RequestHandle request(ActivityEvent& event) {
        const uint32_t id =
            event.getRatings().requestRatings([this](const Info& info) { mInfos.push_back(info); });
        return id == 0 ? GS_HANDLE_INVALID : started(kRatingPath);
    }
    static messages::GetActivityEventRatingResponse standings() {
        messages::GetActivityEventRatingResponse answer;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "player { place: 2 points: 250 } "
            "players { profile { name: \"Anna\" } place: 1 points: 900 } "
            "players { place: 2 points: 250 } "
            "players { profile { name: \"Boris\" } place: 11 points: 10 }",
            &answer));
        return answer;
    }
    // The hq_level a request carried.
    uint32_t hqLevelOf(GSProtocol::RequestHandle request) {
        messages::GetActivityEventRatingRequest sent;
        EXPECT_TRUE(sent.ParseFromString(messageOf(request)));
        return sent.hq_level();
    }
    void answerWith(GSProtocol::RequestHandle request,
                    const messages::GetActivityEventRatingResponse& answer) {
        const size_t before = mInfos.size();
        this->answer(request, answer);
        ASSERT_GE(frames.pumpUntil([&] { return mInfos.size() > before; }), 0);
    }

    std::vector<Info> mInfos;
};

TEST_F(Ratings, WithoutPointsOrLevelTheEmptyStandingsComeAtOnce) {
    for (const EventEdit& edit :
         {EventEdit([](messages::ActivityEvent& message) { message.set_points(0); }),
          EventEdit([](messages::ActivityEvent& message) { message.set_hq_level(0); })}) {
        mInfos.clear();
        ActivityEvent* event = enter(edit);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(request(*event), GS_HANDLE_INVALID);
        ASSERT_EQ(mInfos.size(), 1u);
        EXPECT_EQ(mInfos[0].hqLevel, 0u);
        EXPECT_TRUE(mInfos[0].players.empty());
        EXPECT_EQ(mInfos[0].reward, nullptr);
    }
}

TEST_F(Ratings, OneAnswerServesUntilThePointsChangeWhileTheEventRuns) {
    // A last entry over every place of the low bases, which no bundle table has.
    game_test::addJsonElem(
        game_test::configDict(kEventConfig, "").getElem("rating_rewards").getElemAt(0).getElem("rewards_by_place"),
        nullptr,
        nlohmann::json::parse(R"({"place_from": 1, "place_to": 100, "rewards": [{"reward_type": "resource",
                                  "resource_info": {"resource_type": "gold", "count": 7}}]})"));
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    const GSProtocol::RequestHandle first = request(*event);
    ASSERT_NE(first, GS_HANDLE_INVALID);
    EXPECT_EQ(hqLevelOf(first), 5u) << "the event's level";
    ASSERT_NO_FATAL_FAILURE(answerWith(first, standings()));
    const Info& info = mInfos.back();
    EXPECT_EQ(info.hqLevel, 5u);
    EXPECT_EQ(info.place, 2u);
    EXPECT_EQ(goldOf(info.reward), 600u);
    ASSERT_EQ(info.players.size(), 2u) << "the nameless player is left out";
    EXPECT_EQ(info.players[0].profile.getName(), String("Anna"));
    EXPECT_EQ(goldOf(info.players[0].reward), 1200u) << "the first entry covering the place";
    EXPECT_EQ(info.players[1].place, 11u);
    EXPECT_EQ(goldOf(info.players[1].reward), 200u);

    EXPECT_EQ(request(*event), GS_HANDLE_INVALID);
    ASSERT_EQ(mInfos.size(), 2u);
    EXPECT_EQ(mInfos[1].players.size(), 2u);

    setOwned(ResourceType::ActivityEventPoints, 300);
    const GSProtocol::RequestHandle second = request(*event);
    ASSERT_NE(second, GS_HANDLE_INVALID);
    EXPECT_EQ(hqLevelOf(second), kHqLevel) << "the war base's level";
    ASSERT_NO_FATAL_FAILURE(answerWith(second, standings()));
    EXPECT_EQ(goldOf(mInfos.back().reward), 1200u) << "the middle bases' table";
}

TEST_F(Ratings, AfterTheEndTheStandingsStayAndTheRewardIsCollectedOnce) {
    logs().expectLog(checkReport("!\"Fail to \" \"canCollectReward()\"\" !!!\""));
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.set_end_timestamp(static_cast<uint32_t>(kNow - 60));
    });
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->isFinished());
    ActivityEventRatings& ratings = event->getRatings();
    EXPECT_FALSE(ratings.canCollectReward()) << "no standings yet";
    const GSProtocol::RequestHandle first = request(*event);
    ASSERT_NE(first, GS_HANDLE_INVALID);
    ASSERT_NO_FATAL_FAILURE(answerWith(first, standings()));
    setOwned(ResourceType::ActivityEventPoints, 300);
    EXPECT_EQ(request(*event), GS_HANDLE_INVALID) << "points after the end keep the standings";

    game_test::takePendingBatch();
    EXPECT_TRUE(ratings.canCollectReward());
    ratings.collectReward();
    EXPECT_TRUE(ratings.isRewardCollected());
    ratings.collectReward();
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"13.4 "});
    EXPECT_EQ(logs().count(checkReport("!\"Fail to \" \"canCollectReward()\"\" !!!\"")), 1u);
}

TEST_F(Ratings, ALevelOutsideEveryRangeHasNoPlaceRewards) {
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.set_hq_level(31);
        message.set_end_timestamp(static_cast<uint32_t>(kNow - 60));
    });
    ASSERT_NE(event, nullptr);
    const GSProtocol::RequestHandle first = request(*event);
    ASSERT_NE(first, GS_HANDLE_INVALID);
    ASSERT_NO_FATAL_FAILURE(answerWith(first, standings()));
    EXPECT_EQ(mInfos.back().reward, nullptr);
    EXPECT_EQ(mInfos.back().players[0].reward, nullptr);
    EXPECT_FALSE(event->getRatings().canCollectReward());
}

} // namespace
