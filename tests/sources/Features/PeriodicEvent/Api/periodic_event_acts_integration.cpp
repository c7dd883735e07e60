// The periodic event's treatment and reinforcement acts through real libcurl
// at the loopback fixture server, the batch read back by protoc.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "sources/CommonApi/Inventory/Inventory.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/wrapper_loopback.h"

#include <tuple>

namespace {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;

class PeriodicEventActsLoopback : public game_test::WrapperLoopback {
protected:
    void TearDown() override {
        PeriodicEvent::testing::remove();
        WrapperLoopback::TearDown();
    }
};

TEST_F(PeriodicEventActsLoopback, ATreatmentAndAReinforcementReachTheServer) {
    // The session has no profile: the event's units are its own.
    test_support::logs().expectLog("PlayerProfile is not ready!");
    PeriodicEvent::testing::create();
    LevelInfo level;
    for (const auto& [x, y, type] : {std::tuple{1, 1, CellObjectType::Start},
                                     {2, 1, CellObjectType::Hospital},
                                     {3, 1, CellObjectType::Reinforcement}}) {
        CellInfo cell;
        cell.x = x;
        cell.y = y;
        cell.objectType = type;
        level.cells.push_back(std::move(cell));
    }
    level.cells[0].isCompleted = true;
    level.cells[1].treatmentPoints = 4;
    gameAPI::Unit infantry;
    gameAPI::Unit tank;
    const gameAPI::Inventory nothingWorn;
    ASSERT_TRUE(infantry.initWithUID(gameAPI::Unit::Name::UssrInfantry, gameAPI::Unit::Tier::Common, 5, 41,
                                     &nothingWorn));
    ASSERT_TRUE(tank.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 5, 42, &nothingWorn));
    level.cells[2].reinforcements.emplace_back(tank);
    PeriodicEvent::testing::setMission({level}, 0, 0, 0);
    PeriodicEvent::testing::addReinforcementUnit(infantry);
    PeriodicEvent::testing::setUnitStates({{41, 30, 0, 0}});

    PeriodicEvent& event = *PeriodicEvent::get();
    ASSERT_TRUE(event.moveToAndUseTreatment(1, {{41, 4}}));
    ASSERT_TRUE(event.moveToAndAddReinforcement(2, 0));
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    const std::string text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                     messageOf(recordsOf(game_test::kApplyPath).back()));
    EXPECT_EQ(text,
              "actions {\n  uid: 700\n  event_actions {\n    event_treatment {\n"
              "      position {\n        x: 2\n        y: 1\n      }\n"
              "      points_by_unit_id {\n        key: 41\n        value: 4\n      }\n    }\n  }\n}\n"
              "actions {\n  uid: 701\n  event_actions {\n    event_add_reinforcement {\n"
              "      position {\n        x: 3\n        y: 1\n      }\n      unit_id: 42\n    }\n  }\n}\n");
}

} // namespace
