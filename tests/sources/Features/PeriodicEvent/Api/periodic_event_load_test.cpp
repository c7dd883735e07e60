// The periodic event as the context's feature: loading the owner enter's
// event, the points that cannot be cells, the two timers, the country and
// the partial update.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "sources/Context/context.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/PeriodicEvent/Api/periodic_event_feature_fixture.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <vector>

namespace periodic_event_test {
namespace {

using periodic_event::api::CellObjectType;
using periodic_event::api::PeriodicEvent;
using test_support::logs;

constexpr unsigned short kFinished = PeriodicEvent::kMissionFinishedEvent;

using PeriodicEventLoad = PeriodicEventFeatureTest;

TEST_F(PeriodicEventLoad, TheOwnerEnterLoadsTheRunningMission) {
    EXPECT_EQ(gameAPI::context::getFeatureByType(gameAPI::Feature::Type::PeriodicEvent), &event());
    EXPECT_TRUE(event().isLoaded());
    EXPECT_EQ(event().getUpdateTimestamp(), kNow + 86400);
    EXPECT_EQ(event().getCurrentMission(), 2u);
    EXPECT_TRUE(event().isMissionInProgress());
    EXPECT_EQ(event().getMultiplierType(), gameAPI::resource::Type::EventMultiplierEpic);
    EXPECT_EQ(event().getMultiplier(), 5u);
    EXPECT_EQ(event().getHealthPercentPerPoint(), 2u);
    EXPECT_EQ(event().getFormation().getUnits().size(), 2u);
    EXPECT_EQ(event().getSecondsToNextDay(), 7200u);
    // (1700086400 / 1000) mod 9 = 4: the netherlands.
    EXPECT_EQ(event().getCountry(), gameAPI::Country(7));

    ASSERT_EQ(event().getCellsCount(), 9u);
    EXPECT_EQ(event().getCurrentCellIndex(), 0);
    // The start, although the server sent it as an enemy.
    EXPECT_EQ(event().getCell(0)->objectType, CellObjectType::Start);
    EXPECT_TRUE(event().getCell(0)->isCompleted);
    EXPECT_EQ(event().getCell(1)->reinforcements.size(), 2u);
    EXPECT_FALSE(event().getCell(1)->isCompleted);
    EXPECT_EQ(event().getTreatmentPoints(2), 30u);
    // Only the enemy that offers no gains counts as done.
    EXPECT_FALSE(event().getCell(3)->isCompleted);
    EXPECT_TRUE(event().getCell(4)->isCompleted);
    EXPECT_EQ(event().getCell(4)->enemyInfo.squad.equippedUnits().size(), 2u);
    EXPECT_EQ(event().getCell(8)->objectType, CellObjectType::Boss);
    EXPECT_EQ(event().getCell(8)->enemyInfo.gains.size(), 2u);

    const gameAPI::UnitStates states = event().getUnitStates();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states.getStates()[0].health, 40);
    EXPECT_EQ(states.getStates()[1].health, 100);
}

TEST_F(PeriodicEventLoad, TheThirdLevelsBossOffersNoGainsAndItsRewardFinishesTheMission) {
    proto_vantor::event::Event message = owner().event();
    message.set_current_level(3);
    load(message);
    EXPECT_EQ(event().getCell(8)->objectType, CellObjectType::Boss);
    EXPECT_TRUE(event().getCell(8)->enemyInfo.gains.size() == 0);
    // A boss without gains is still to be beaten: it came with gains.
    EXPECT_FALSE(event().getCell(8)->isCompleted);
    EXPECT_FALSE(event().isMissionFinished());

    message.mutable_levels(2)->mutable_reward()->set_is_collected(true);
    load(message);
    EXPECT_TRUE(event().isMissionFinished());
    EXPECT_FALSE(event().isMissionInProgress());
}

TEST_F(PeriodicEventLoad, ALevelPastTheLevelsIsReportedAndFinishesNothing) {
    proto_vantor::event::Event message = owner().event();
    message.set_current_level(7);
    for (int i = 0; i < 3; ++i)
        message.mutable_levels(i)->mutable_reward()->set_is_collected(true);
    logs().expectLog("!\"(int)mLevel\" \" greater than \" \"(int)mLevels.size()-1\"");
    load(message);
    EXPECT_TRUE(logs().contains("value '6'"));
    EXPECT_FALSE(event().isMissionFinished());
    EXPECT_EQ(event().getCellsCount(), 0u);
}

TEST_F(PeriodicEventLoad, PointsThatCannotBeCellsAreSkipped) {
    proto_vantor::event::Event message = owner().event();
    proto_vantor::event::EventPoint* untyped = message.mutable_levels(0)->add_points();
    untyped->mutable_position()->set_x(6);
    untyped->mutable_treatment_info()->set_health_points(5);
    proto_vantor::event::EventPoint* bare = message.mutable_levels(0)->add_points();
    bare->mutable_position()->set_x(6);
    bare->set_event_object_type(proto_vantor::event::HOSPITAL);
    logs().expectLog("!\"Invalid \" \"CellObjectType\" \" enum value!!!\"");
    logs().expectLog("!\"Invalid cell info!\"");
    load(message);
    EXPECT_TRUE(logs().contains("value '0'"));
    EXPECT_EQ(event().getCellsCount(), 9u);
}

TEST_F(PeriodicEventLoad, AMessageWithoutThreeLevelsIsReportedTwiceAndLoaded) {
    proto_vantor::event::Event message = owner().event();
    message.mutable_levels()->RemoveLast();
    logs().expectLog("info->levels_size() == 3u");
    logs().expectLog("mLevels.size() == 3u");
    load(message);
    EXPECT_EQ(event().getCellsCount(), 9u);
    EXPECT_FALSE(event().canGotoNextLevel());
}

TEST_F(PeriodicEventLoad, TheEndIsTimedOnlyInsideItsLastThreeHours) {
    for (const auto& [secondsLeft, timed] : {std::pair{int64_t(10800), false}, {int64_t(10799), true}}) {
        events.clear();
        proto_vantor::event::Event message = owner().event();
        message.set_finish_timestamp(uint32_t(api_tools::getServerTime() + secondsLeft));
        message.clear_free_finish_timestamp();
        load(message);
        runFor(double(secondsLeft) + 1);
        EXPECT_EQ(PeriodicEvent::isTimeOver(), timed) << secondsLeft;
        EXPECT_EQ(events.size(), timed ? 1u : 0u) << secondsLeft;
        if (timed) {
            EXPECT_EQ(events[0], std::pair(kFinished, uintptr_t(1)));
            EXPECT_EQ(event().getCurrentMission(), 0u);
        }
    }
}

TEST_F(PeriodicEventLoad, ALoadWithoutARunningMissionKeepsTheMapButRefreshesTheDay) {
    proto_vantor::event::Event message;
    message.set_last_available_mission(4);
    message.set_finish_timestamp(1700000000);
    message.set_current_level(2);
    message.set_free_finish_timestamp(uint32_t(kNow + 100));
    // Read as a set.
    message.add_closed_missions(3);
    message.add_closed_missions(3);
    load(message);
    EXPECT_EQ(event().getCellsCount(), 9u);
    EXPECT_EQ(event().getLevel(), 1);
    EXPECT_EQ(event().getCurrentCellIndex(), 0);
    // (1700000000 / 1000) mod 9 = 8: albania.
    EXPECT_EQ(event().getCountry(), gameAPI::Country(13));
    EXPECT_EQ(event().getSecondsToNextDay(), 100u);
    EXPECT_FALSE(event().isMissionOpen(3));
    EXPECT_FALSE(event().isMissionOpen(1));
    EXPECT_TRUE(event().isMissionOpen(4));
    EXPECT_TRUE(event().hasOpenPreviousMission() == false);

    runFor(101);
    EXPECT_EQ(events, (std::vector{std::pair(kFinished, uintptr_t(3))}));
    EXPECT_TRUE(event().isMissionOpen(3));
    EXPECT_TRUE(event().hasOpenPreviousMission());
}

TEST_F(PeriodicEventLoad, AfterTheEventNoMissionRunsAndTheModeCountsDownToTheNextDay) {
    load(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_idle.textproto").event());
    EXPECT_TRUE(event().isFinished());
    EXPECT_FALSE(event().isMissionInProgress());
    EXPECT_EQ(event().getCurrentMission(), 0u);
    EXPECT_EQ(event().getSecondsToFinish(), 0u);
    EXPECT_EQ(event().getSecondsToNextDay(), 7200u);
    EXPECT_TRUE(event().hasOpenPreviousMission());
    // (1699990000 / 1000) mod 9 = 7: yugoslavia.
    EXPECT_EQ(event().getCountry(), gameAPI::Country(12));
}

TEST_F(PeriodicEventLoad, AnUnlockIsRecordedForTheEventFeature) {
    event().lock({0, 1, 0});
    event().unlock();
    EXPECT_FALSE(event().isLocked());
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("feature: 4"), std::string::npos) << actions[0];
}

TEST_F(PeriodicEventLoad, APartialUpdateWithTheEventReloadsItAndSends315) {
    proto_vantor::PartialUpdateResponse update;
    EXPECT_FALSE(event().partialUpdate(update));
    EXPECT_TRUE(events.empty());

    *update.mutable_event() = owner().event();
    update.mutable_event()->set_current_mission(3);
    EXPECT_TRUE(event().partialUpdate(update));
    EXPECT_EQ(event().getCurrentMission(), 3u);
    EXPECT_EQ(events, (std::vector{std::pair(PeriodicEvent::kDataUpdatedEvent, uintptr_t(0))}));
}

} // namespace
} // namespace periodic_event_test
