// The level rewards, the next level and the stop of a mission through real
// libcurl at the loopback fixture server, the batch read back by protoc.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <sstream>
#include <string>
#include <utility>

namespace {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;

// A level of the start and the boss, both done.
LevelInfo bossLevel(uint64_t eventPoints) {
    LevelInfo level;
    for (const auto& [x, type] : {std::pair{1, CellObjectType::Start}, {2, CellObjectType::Boss}}) {
        CellInfo cell;
        cell.x = x;
        cell.y = 1;
        cell.objectType = type;
        cell.isCompleted = true;
        level.cells.push_back(std::move(cell));
    }
    level.reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::EventPoints, eventPoints), true);
    return level;
}

class PeriodicEventLevels : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(PeriodicEvent::kConfig, "modes_event"));
        PeriodicEvent::testing::create();
        sentActions();
    }
    void TearDown() override {
        PeriodicEvent::testing::remove();
        ContextLoopback::TearDown();
    }
};

TEST_F(PeriodicEventLevels, TheThirdLevelsClaimEndsTheMissionAndUnlocksTheNext) {
    PeriodicEvent::testing::setMission({bossLevel(100), bossLevel(200), bossLevel(300)}, 1, 1,
                                       api_tools::getServerTime() + 3600);
    PeriodicEvent::testing::setMissions(2, 2, {});
    PeriodicEvent& event = *PeriodicEvent::get();

    ASSERT_TRUE(event.claimLevelReward());
    EXPECT_TRUE(event.isMissionInProgress());
    ASSERT_TRUE(event.gotoNextLevel());
    PeriodicEvent::testing::setCurrentCell(1);
    ASSERT_TRUE(event.claimLevelReward());
    EXPECT_FALSE(event.isMissionInProgress());
    EXPECT_EQ(event.getLastAvailableMission(), 3u);
    EXPECT_FALSE(event.isMissionOpen(2));
    EXPECT_FALSE(event.stopMission());

    // A stop never unlocks.
    PeriodicEvent::testing::setMissions(3, 3, {});
    ASSERT_TRUE(event.stopMission());
    EXPECT_EQ(event.getLastAvailableMission(), 3u);
    EXPECT_FALSE(event.isMissionOpen(3));

    // The stamps and uids the queue gives are not the event's business.
    std::string actions;
    std::istringstream lines(sentActions());
    for (std::string line; std::getline(lines, line);)
        if (line.find("time_stamp:") == std::string::npos && line.find("uid:") == std::string::npos)
            actions += line + "\n";
    const std::string level = "    event_claim_level_reward {\n      complete: true\n    }\n";
    const std::string next = "    event_go_to_next_level {\n      complete: true\n    }\n";
    const std::string stop = "    event_stop_mission {\n    }\n";
    std::string expected;
    for (const std::string* action : {&level, &next, &level, &next, &stop})
        expected += "actions {\n  event_actions {\n" + *action + "  }\n}\n";
    EXPECT_EQ(actions, expected);
}

} // namespace
