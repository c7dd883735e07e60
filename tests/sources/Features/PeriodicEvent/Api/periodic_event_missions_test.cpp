// The periodic event's mission rules: which missions may start, the best
// multiplier and its factor, a refused start, and how an ended mission closes
// for the day and unlocks the next one.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

namespace periodic_event_missions_test {

using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;
using Type = gameAPI::resource::Type;

constexpr int64_t kNow = 1'700'000'000;

class PeriodicEventMissions : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        enterOwner(proto_vantor::OwnerEnterResponse());
        PeriodicEvent::testing::create();
        // Ten entries: entry 0 and missions 1 to 9. Its own config: a mission's
        // figures apart from the others' and a multiplier without its factor.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(PeriodicEvent::kConfig, ""));
        game_test::setConfigJson(PeriodicEvent::kConfig, "", "missions",
                                 R"([{}, {"recommended_mission_power": 1500, "rewards": {"event_points": 40}},
                                     {}, {}, {}, {}, {}, {}, {}, {}])");
        game_test::setConfigJson(PeriodicEvent::kConfig, "", "multipliers",
                                 R"({"event_multiplier_common": 2, "event_multiplier_epic": 5})");
    }
    void TearDown() override {
        PeriodicEvent::testing::remove();
        ContextTest::TearDown();
    }
    static PeriodicEvent& event() { return *PeriodicEvent::get(); }
    static void setFromEnd(int count) {
        game_test::setConfigInt(PeriodicEvent::kConfig, "", "count_of_available_missions_from_end", count);
    }
    static void own(Type type, uint64_t amount) { PlayerProfile::get().setResourceAmount({type, amount}); }
};

TEST_F(PeriodicEventMissions, MissionConfigReads) {
    EXPECT_EQ(PeriodicEvent::getMissionsCount(), 9u);
    EXPECT_EQ(PeriodicEvent::getRecommendedMissionPower(1), 1500u);
    EXPECT_EQ(PeriodicEvent::getMissionPoints(1), 40u);
    EXPECT_EQ(PeriodicEvent::getMissionPoints(2), 0u);
    EXPECT_EQ(PeriodicEvent::getMultiplier(Type::EventMultiplierEpic), 5u);
    EXPECT_EQ(PeriodicEvent::getMultiplier(Type::EventMultiplierRare), 1u) << "absent factor";

    test_support::logs().expectLog("missionElem.isValid()");
    EXPECT_EQ(PeriodicEvent::getRecommendedMissionPower(12), 0u);
    game_test::setConfigJson(PeriodicEvent::kConfig, "", "missions", "[{}]");
    test_support::logs().expectLog("\"size > 1\"");
    EXPECT_EQ(PeriodicEvent::getMissionsCount(), 0u);
}

TEST_F(PeriodicEventMissions, StartWindowFollowsTheLastUnlockedMission) {
    struct Case {
        uint32_t last;
        int fromEnd;
        uint32_t mission;
        bool allowed;
    };
    const Case cases[] = {
        {4, 0, 3, true},
        {4, 0, 4, true},
        {4, 0, 2, false},
        {4, 0, 5, false},
        {9, 0, 9, true},
        {9, 0, 8, false},
        {9, 1, 8, true},
        {9, 3, 8, true},
        {9, 3, 7, false},
        {1, 0, 0, false},
        {1, 0, 1, true},
        {0, 0, 0, false},
        // More missions kept open than exist leaves the last two playable.
        {9, 20, 8, true},
    };
    for (const Case& c : cases) {
        setFromEnd(c.fromEnd);
        PeriodicEvent::testing::setMissions(0, c.last, {});
        EXPECT_EQ(event().canStartMission(c.mission, false), c.allowed)
            << "L " << c.last << " K " << c.fromEnd << " mission " << c.mission;
    }
}

TEST_F(PeriodicEventMissions, RunningMissionAndClosedMissions) {
    PeriodicEvent::testing::setMissions(0, 4, {3});
    EXPECT_FALSE(event().isMissionOpen(3));
    EXPECT_TRUE(event().isMissionOpen(4));
    EXPECT_TRUE(event().canStartMission(3, false)) << "played today is the pages' check";
    EXPECT_FALSE(event().hasOpenPreviousMission()) << "mission 3 was played";

    PeriodicEvent::testing::setMission({}, 0, 0, kNow + 3600);
    PeriodicEvent::testing::setMissions(4, 4, {});
    EXPECT_TRUE(event().isMissionInProgress());
    EXPECT_FALSE(event().isMissionOpen(4));
    EXPECT_FALSE(event().canStartMission(4, false));

    GSProtocol::testing::setServerTime(kNow + 3600);
    EXPECT_FALSE(event().isMissionInProgress()) << "its time has passed";
    EXPECT_TRUE(event().hasOpenPreviousMission());
}

TEST_F(PeriodicEventMissions, ClosedMissionsOpenAtTheDayChangeWithoutItsTimer) {
    own(Type::EventMultiplierCommon, 1);
    PeriodicEvent::testing::setMissions(0, 4, {3}, kNow + 100);
    EXPECT_FALSE(event().isMissionOpen(3));
    EXPECT_FALSE(event().canUseMultiplier(3));
    GSProtocol::testing::setServerTime(kNow + 100);
    EXPECT_TRUE(event().isMissionOpen(3));
    EXPECT_TRUE(event().canUseMultiplier(3));
    EXPECT_TRUE(event().hasOpenPreviousMission());
}

TEST_F(PeriodicEventMissions, EndedMissionClosesAndCompletedUnlocksTheNext) {
    PeriodicEvent::testing::setMission({}, 0, 0, kNow + 3600);
    PeriodicEvent::testing::setMissions(4, 4, {});
    ASSERT_TRUE(event().stopMission());
    EXPECT_EQ(event().getLastAvailableMission(), 4u) << "a stopped mission unlocks nothing";
    EXPECT_FALSE(event().isMissionOpen(4));
    EXPECT_FALSE(event().stopMission()) << "nothing runs any more";

    // Claiming the last level's reward on its boss completes the mission.
    LevelInfo level;
    level.cells.resize(1);
    level.cells[0].objectType = CellObjectType::Boss;
    for (const uint32_t last : {4u, 9u}) {
        PeriodicEvent::testing::setMission({level}, 0, 0, kNow + 3600);
        PeriodicEvent::testing::setMissions(last, last, {});
        ASSERT_TRUE(event().claimLevelReward());
        EXPECT_TRUE(event().isMissionFinished());
        EXPECT_FALSE(event().isMissionOpen(last));
        EXPECT_EQ(event().getLastAvailableMission(), last == 9 ? 9u : 5u) << "never past the last one";
    }
}

TEST_F(PeriodicEventMissions, BestMultiplierAndItsUse) {
    PeriodicEvent::testing::setMissions(0, 4, {3});
    EXPECT_EQ(PeriodicEvent::getBestMultiplierType(), Type::Num);
    EXPECT_FALSE(event().canUseMultiplier(4));
    own(Type::EventMultiplierCommon, 1);
    EXPECT_EQ(PeriodicEvent::getBestMultiplierType(), Type::EventMultiplierCommon);
    own(Type::EventMultiplierEpic, 2);
    EXPECT_EQ(PeriodicEvent::getBestMultiplierType(), Type::EventMultiplierEpic);
    EXPECT_TRUE(event().canUseMultiplier(4));
    EXPECT_FALSE(event().canUseMultiplier(3)) << "closed for the day";
}

TEST_F(PeriodicEventMissions, RefusedStartAnswersFalseWithoutARequest) {
    PeriodicEvent::testing::setMissions(0, 4, {});
    int answers = 0;
    bool started = true;
    test_support::logs().expectLog("can");
    event().startEvent(4, true, [&](bool ok) {
        ++answers;
        started = ok;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(started) << "no multiplier is owned";
}

TEST_F(PeriodicEventMissions, AStartThatCannotBeSentAnswersFalse) {
    PeriodicEvent::testing::setMissions(0, 4, {});
    gameAPI::protocol::endSession();
    std::vector<bool> answers;
    event().startEvent(4, false, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(event().isMissionInProgress());
}

} // namespace periodic_event_missions_test
