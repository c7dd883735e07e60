// The periodic event's acts on its map: each check's edge cases, what the
// action changes and the owner action it records, and what a refused action
// reports and leaves alone.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

namespace {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;
using periodic_event::api::Treatment;
using Name = gameAPI::Unit::Name;

constexpr int64_t kNow = 1'700'000'000;
constexpr unsigned kHospitalCell = 1, kRepairShopCell = 2, kReinforcementCell = 3, kEnemyCell = 4;

gameAPI::Unit unitOf(Name name, uint32_t uid) {
    gameAPI::Unit unit;
    const gameAPI::Inventory nothingWorn;
    EXPECT_TRUE(unit.initWithUID(name, gameAPI::Unit::Tier::Common, 10, uid, &nothingWorn));
    return unit;
}

class PeriodicEventActs : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        enterOwner(proto_vantor::OwnerEnterResponse());
        PeriodicEvent::testing::create();
        using T = CellObjectType;
        const std::vector<std::vector<T>> columns = {
            {T::Start}, {T::Hospital, T::RepairShop}, {T::Reinforcement}, {T::Enemy}};
        LevelInfo level;
        for (size_t x = 0; x < columns.size(); ++x)
            for (size_t y = 0; y < columns[x].size(); ++y) {
                CellInfo cell;
                cell.x = int32_t(x + 1);
                cell.y = int32_t(y + 1);
                cell.objectType = columns[x][y];
                level.cells.push_back(std::move(cell));
            }
        level.cells[0].isCompleted = true;
        level.cells[kHospitalCell].treatmentPoints = 5;
        level.cells[kRepairShopCell].treatmentPoints = 5;
        PeriodicEvent::testing::setMission({level}, 0, 0, kNow + 3600);
        PeriodicEvent::testing::setHealthPercentPerPoint(10);
        for (const auto& [name, uid] :
             {std::pair{Name::UssrInfantry, 11u}, {Name::T34, 12u}, {Name::Su76, 13u}})
            PeriodicEvent::testing::addReinforcementUnit(unitOf(name, uid));
        PeriodicEvent::testing::setUnitStates({{11, 50, 20, 0}, {12, 30, 0, 0}, {13, 95, 0, 0}});
        game_test::takeActionTexts();
    }
    void TearDown() override {
        PeriodicEvent::testing::remove();
        ContextTest::TearDown();
    }
    static PeriodicEvent& event() { return *PeriodicEvent::get(); }
    static gameAPI::UnitState stateOf(uint32_t uid) {
        for (const gameAPI::UnitState& state : event().getUnitStates())
            if (state.uid == uid)
                return state;
        return {};
    }
};

TEST_F(PeriodicEventActs, TreatmentChecks) {
    PeriodicEvent::testing::addReinforcementUnit(unitOf(Name::UssrInfantry, 14));
    struct Case {
        const char* what;
        unsigned cell;
        std::vector<Treatment> treatments;
        bool accepted;
    };
    const Case cases[] = {
        {"the cell's points exactly", kHospitalCell, {{11, 5}}, true},
        {"one point more", kHospitalCell, {{11, 6}}, false},
        {"an empty list", kHospitalCell, {}, true},
        {"a tank at a hospital", kHospitalCell, {{11, 1}, {12, 1}}, false},
        {"artillery and tanks at a repair shop", kRepairShopCell, {{12, 2}, {13, 3}}, true},
        {"infantry at a repair shop", kRepairShopCell, {{11, 1}}, false},
        {"a unit without a stored state", kHospitalCell, {{14, 1}}, false},
        {"a uid listed twice", kHospitalCell, {{11, 1}, {11, 1}}, false},
        {"a unit of nobody's", kHospitalCell, {{99, 1}}, false},
        {"a cell of another kind", kEnemyCell, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(event().canMoveToAndUseTreatment(c.cell, c.treatments), c.accepted) << c.what;
    event().getCell(0)->isCompleted = false;
    EXPECT_FALSE(event().canMoveToAndUseTreatment(kHospitalCell, {{11, 1}})) << "the marker's cell not done";
}

TEST_F(PeriodicEventActs, ATreatmentHealsCapsMovesAndRecords) {
    ASSERT_TRUE(event().moveToAndUseTreatment(kRepairShopCell, {{12, 3}, {13, 2}}));
    EXPECT_DOUBLE_EQ(stateOf(12).health, 60.0);
    EXPECT_DOUBLE_EQ(stateOf(12).energy, 30.0);
    EXPECT_DOUBLE_EQ(stateOf(13).health, 100.0) << "capped";
    EXPECT_EQ(event().getCurrentCellIndex(), int(kRepairShopCell));
    EXPECT_TRUE(event().getCell(kRepairShopCell)->isCompleted);
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"7.5 position { x: 2 y: 2 } points_by_unit_id { key: 12 value: 3 } "
                                       "points_by_unit_id { key: 13 value: 2 }"});

    test_support::logs().expectLog("canMoveToAndUseTreatment(cellIndex, treatments)");
    EXPECT_FALSE(event().moveToAndUseTreatment(kHospitalCell, {{11, 1}})) << "no move within a column";
    EXPECT_DOUBLE_EQ(stateOf(11).health, 50.0);
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(PeriodicEventActs, AStoredPercentOutside1To100HealsOnePercentPerPoint) {
    test_support::logs().expectLog("mHealthPercentPerPoint");
    PeriodicEvent::testing::setHealthPercentPerPoint(0);
    ASSERT_TRUE(event().moveToAndUseTreatment(kHospitalCell, {{11, 4}}));
    EXPECT_DOUBLE_EQ(stateOf(11).health, 54.0);
}

TEST_F(PeriodicEventActs, AReinforcementJoinsOnceAndMovesTheMarker) {
    PeriodicEvent::testing::setCurrentCell(int(kHospitalCell));
    event().getCell(kHospitalCell)->isCompleted = true;
    gameAPI::Unit offered = unitOf(Name::Kv1, 301);
    event().getCell(kReinforcementCell)->reinforcements.emplace_back(offered);
    EXPECT_FALSE(event().canMoveToAndAddReinforcement(kReinforcementCell, 1)) << "past the offer";
    ASSERT_TRUE(event().moveToAndAddReinforcement(kReinforcementCell, 0));
    const auto joined = event().getAllUnits().getUnit(301);
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->isOwnerUnit());
    EXPECT_EQ(event().getCurrentCellIndex(), int(kReinforcementCell));
    EXPECT_DOUBLE_EQ(stateOf(301).health, 100.0) << "a unit without a state counts as healthy";
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"7.4 position { x: 3 y: 1 } unit_id: 301"});

    test_support::logs().expectLog("canMoveToAndAddReinforcement(cellIndex, reinfIndex)");
    EXPECT_FALSE(event().moveToAndAddReinforcement(kReinforcementCell, 0)) << "the cell is used";
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(PeriodicEventActs, AGainIsClaimedOnceFromADefeatedEnemy) {
    PeriodicEvent::testing::setCurrentCell(int(kEnemyCell));
    CellInfo& enemy = *event().getCell(kEnemyCell);
    enemy.enemyInfo.gains.add(gameAPI::Gain());
    enemy.enemyInfo.gains.add(gameAPI::Gain());
    EXPECT_FALSE(event().canClaimCellGain(2));
    ASSERT_TRUE(event().claimCellGain(1));
    EXPECT_EQ(event().getGains().size(), 1u);
    EXPECT_EQ(enemy.enemyInfo.gains.size(), 0u);
    EXPECT_TRUE(enemy.isCompleted);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"7.2 index: 1"});
    test_support::logs().expectLog("canClaimCellGain(gainIndex)");
    EXPECT_FALSE(event().claimCellGain(0));
}

TEST_F(PeriodicEventActs, TotalRecoveryNeedsADamagedUnitAndTheRadio) {
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Radio, 0});
    EXPECT_FALSE(event().canTotalRecovery()) << "no radio";
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Radio, 2});
    ASSERT_TRUE(event().totalRecovery());
    for (uint32_t uid : {11u, 12u, 13u})
        EXPECT_DOUBLE_EQ(stateOf(uid).health, 100.0);
    EXPECT_DOUBLE_EQ(stateOf(11).energy, 20.0) << "energy stays";
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Radio), 1u);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"7.6 complete: true"});
    EXPECT_FALSE(event().canTotalRecovery()) << "everyone is at 100 although radio is left";
}

} // namespace
