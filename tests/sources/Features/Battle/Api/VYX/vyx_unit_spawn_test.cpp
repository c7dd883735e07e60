// The VYX unit spawn: costs by type and kind, infantry per tap, the formation
// lists and tank bases, the spawn panel's order, roads, lanes, enemy spawn
// positions before the defense buildings, the units limit and a tap's energy.
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

#include <deque>

namespace vyx_unit_spawn_test {

using namespace battle_test;
using battle::Team;
using battle::api::VYXUnitSpawn;
using battle::api::VYXUnitSpawnExtended;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using Type = Unit::Type;
using test_support::checkReport;
using test_support::logs;
namespace context = battle::api::vyx_current_battle_context;

// Team-0 slots holding the given records, as many as there are.
class ListedSlots : public battle::api::BattleUnitSlotsBase {
public:
    explicit ListedSlots(const std::deque<gameAPI::EquippedUnitWithState>& records)
        : BattleUnitSlotsBase(nullptr) {
        for (const auto& record : records) {
            mSlotsLeft.emplace_back(int32_t(mSlotsLeft.size()) + 1, 0.0f, 0.0f, Team::Left);
            mSlotsLeft.back().setUnit(&record);
        }
        // An empty slot is passed over.
        mSlotsLeft.emplace_back(int32_t(mSlotsLeft.size()) + 1, 0.0f, 0.0f, Team::Left);
    }
    void reset() override {}
    bool isComplete(Team) override { return true; }
    void setUnit(Team, battle::api::BattleUnitSlot&, const Unit*) override {}
    bool addUnit(Team, const Unit*) override { return false; }
    battle::api::BattleUnitSlot* findSlotOfUnit(Team, const Unit&) override { return nullptr; }
    bool removeUnit(Team, const Unit&) override { return false; }
    std::vector<uint64_t> getFormation() override { return {}; }
    unsigned getPower(Team) override { return 0; }
    void removeAllUnits(Team) override {}
    bool hasEmptySlot(Team) override { return false; }
};

class VYXSpawn : public VyxBattleTest {
protected:
    std::string scenario() const override { return "spawn"; }

    void loadDefault() {
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}),
                         squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
    }
    // A record of the kind at tier 0, level `level`, with the uid.
    const Unit* addRecord(Name kind, uint32_t uid, uint32_t level = 1) {
        Unit unit;
        const gameAPI::Inventory nothingWorn;
        EXPECT_TRUE(unit.initWithUID(kind, Tier::Common, level, uid, &nothingWorn));
        records.emplace_back(unit);
        return &records.back().getUnit();
    }
    // A spawn of its own, started with the records.
    std::unique_ptr<VYXUnitSpawnExtended> spawnOfRecords() {
        auto spawn = std::make_unique<VYXUnitSpawnExtended>(&field());
        ListedSlots slots(records);
        spawn->init(&slots);
        return spawn;
    }
    // The middle of a road (or lane) on the current field.
    static float across(unsigned line, bool lanes) {
        return battle::vyx_getLinePosition(line, lanes, nullptr);
    }

    std::deque<gameAPI::EquippedUnitWithState> records;
};

TEST_F(VYXSpawn, CostsComeFromTheKindOrTheTypeAndATapPaysForItsInfantry) {
    loadDefault();
    auto spawn = spawnOfRecords();
    // Energy production 0.5: the "3" bracket, the first that holds it.
    ASSERT_EQ(3, spawn->getInfantryPerClick());
    struct Case {
        Type type;
        bool single;
        bool heroEnergy;
        Name kind;
        uint32_t cost;
    };
    for (const Case& c :
         {Case{Type::Infantry, false, false, Name::UssrInfantry, 30},
          Case{Type::Infantry, true, false, Name::UssrInfantry, 10},
          Case{Type::Tank, false, false, Name::T34, 30},
          // A kind's own cost, also for infantry taps; hero energy 1.5 × 25, truncated.
          Case{Type::Infantry, false, false, Name::Stg44Soldiers, 15},
          Case{Type::Tank, false, false, Name::Panther, 25}, Case{Type::Tank, true, true, Name::Panther, 37},
          Case{Type::Infantry, true, true, Name::UssrInfantry, 7},
          // Kinds above the ordinary ones use their type's values.
          Case{Type::Artillery, false, false, Name::Barricade, 20},
          Case{Type::Artillery, false, true, Name::HqSniper, 9}}) {
        EXPECT_EQ(c.cost, spawn->getSpawnCost(c.type, c.single, c.heroEnergy, c.kind))
            << Unit::nameToString(c.kind) << " single " << c.single << " hero " << c.heroEnergy;
    }
    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::Unit::Type\" \" enum value!!!\""));
    EXPECT_EQ(0u, spawn->getSpawnCost(Type::Num, true, false, Name::T34));
    EXPECT_FALSE(spawn->canSpawnType(Type::Num));
}

TEST_F(VYXSpawn, InfantryPerTapFollowsTheEnergyProductionBracket) {
    for (const auto& [level, perClick] : {std::pair{2u, 2}, std::pair{3u, 1}}) {
        context::setEnergyLevel(level);
        renew();
        loadDefault();
        EXPECT_EQ(perClick, spawnOfRecords()->getInfantryPerClick()) << "level " << level;
    }
}

TEST_F(VYXSpawn, TheFormationListsAtMostEightOfATypeStrongestFirstAndGivesTheTankBases) {
    loadDefault();
    {
        auto noTanks = spawnOfRecords();
        EXPECT_FLOAT_EQ(0.0f, noTanks->getTankDamageBase());
        EXPECT_EQ(1, noTanks->getTankHealthBase());
    }
    game_test::setConfigFloat(65, "stats.t_34", "hp", 900);
    game_test::setConfigFloat(65, "stats.panzer_iv", "hp", 1000);
    game_test::setConfigFloat(65, "stats.kv_1", "hp", 5000);
    const Unit* first = addRecord(Name::T34, 501);
    addRecord(Name::PanzerIv, 502);
    addRecord(Name::Kv1, 503);
    ASSERT_DOUBLE_EQ(900, first->getAttribute(Unit::Attribute::Hp, 0, false));
    for (uint32_t i = 0; i < 9; ++i)
        addRecord(Name::UssrInfantry, 600 + i, 1 + i);

    logs().expectLog(checkReport("unitsInBattle[(int)type].canAdd()"));
    auto spawn = spawnOfRecords();
    EXPECT_EQ(1u, logs().count(checkReport("unitsInBattle[(int)type].canAdd()")));
    EXPECT_EQ(950, spawn->getTankHealthBase());
    EXPECT_FLOAT_EQ(float(first->getAttribute(Unit::Attribute::Dps, 0, false)) * 2.0f,
                    spawn->getTankDamageBase());

    const auto& infantry = spawn->getUnitsInBattle(Type::Infantry);
    ASSERT_EQ(8u, infantry.size());
    // The ninth (the strongest) never entered; the rest strongest first.
    for (unsigned i = 0; i < infantry.size(); ++i)
        EXPECT_EQ(607u - i, infantry[i]->getUID());
    EXPECT_EQ(3u, spawn->getUnitsInBattle(Type::Tank).size());
    EXPECT_TRUE(spawn->getUnitsInBattle(Type::Artillery).empty());
}

TEST_F(VYXSpawn, ThePanelListsInfantryArtilleryAndTanksEachCheapestFirst) {
    loadDefault();
    addRecord(Name::T34, 1);           // 30
    addRecord(Name::UssrInfantry, 2);  // 10
    addRecord(Name::Su76, 3);          // 20
    addRecord(Name::Stg44Soldiers, 4); // 5
    std::vector<uint32_t> order;
    for (const Unit* unit : spawnOfRecords()->getUnitsForSpawn())
        order.push_back(unit->getUID());
    EXPECT_EQ((std::vector<uint32_t>{4, 2, 3, 1}), order);
}

TEST_F(VYXSpawn, RoadsAndLanesGoWhereTheTeamIsThinnestNearestTheMiddle) {
    context::testing::setLayout(false, false);
    game_test::setConfigInt(27, "vyx.location", "road_count", 5);
    renew();
    loadDefault();
    auto spawn = spawnOfRecords();
    // An empty field (headquarters do not count): the middle road.
    EXPECT_EQ(2, spawn->chooseRoad(Team::Left));
    // Weights 2, 0, 1, 0, 3: infantry counts 1, tanks and artillery 2.
    place(Team::Left, Name::T34, {50, across(0, false)});
    place(Team::Left, Name::UssrInfantry, {50, across(2, false)});
    place(Team::Left, Name::Su76, {50, across(4, false)});
    place(Team::Left, Name::UssrInfantry, {50, across(4, false)});
    // Dead units and the other team count for nothing.
    place(Team::Left, Name::T34, {50, across(1, false)})->setHealth(0);
    place(Team::Right, Name::T34, {50, across(3, false)});
    EXPECT_EQ(1, spawn->chooseRoad(Team::Left));

    // Lanes 3, 4, 5 of road 1 with 2, 1, 1 units: the middle one.
    EXPECT_EQ(3, spawn->chooseLane(Team::Left, 1));
    for (unsigned lane : {3u, 3u, 4u, 5u})
        place(Team::Left, Name::UssrInfantry, {60, across(lane, true)});
    EXPECT_EQ(4, spawn->chooseLane(Team::Left, 1));
}

TEST_F(VYXSpawn, EnemiesEnterBeforeTheNearestLivingDefenseBuilding) {
    context::testing::setLayout(false, true);
    renew();
    loadDefault();
    auto spawn = spawnOfRecords();
    ASSERT_EQ(600, context::getRoadLength());
    // A dead building and one on another road are passed over.
    place(Team::Right, Name::HqSniper, {100, across(2, false)});
    place(Team::Right, Name::HqSniper, {400, across(1, false)})->setHealth(0);
    place(Team::Right, Name::HqSniper, {450, across(1, false)});
    place(Team::Right, Name::HqSniper, {480, across(1, false)});
    const VYXUnitSpawn::Position tank = spawn->getSpawnPosition(Type::Tank, Team::Right, 1);
    // Front min(450 + 50, 480 + 50, 600) = 500, less the tank's offset of 20.
    EXPECT_FLOAT_EQ(480.0f, tank.distance);
    EXPECT_EQ(1, battle::vyx_getLineByPosition(false, tank.across));
    // The player's side counts from its headquarters; a reversed range is ordered.
    const VYXUnitSpawn::Position own = spawn->getSpawnPosition(Type::Artillery, Team::Left, 0);
    EXPECT_GE(own.distance, 10.0f);
    EXPECT_LE(own.distance, 30.0f);
}

TEST_F(VYXSpawn, ATapSpendsItsEnergyAndHonoursTheArmyAndTheUnitsLimit) {
    ASSERT_TRUE(load(squadOf({{Name::UssrInfantry, Tier::Rare, 10, 31}, {Name::T34, Tier::Rare, 10, 32}},
                             {{1, 31}, {2, 32}}),
                     squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
    start();
    VYXUnitSpawn& spawn = *field().getUnitSpawn();
    const std::vector<const Unit*> panel = static_cast<VYXUnitSpawnExtended&>(spawn).getUnitsForSpawn();
    ASSERT_EQ(2u, panel.size());
    const Unit* infantry = panel[0];
    const Unit* tank = panel[1];
    auto ownUnits = [this](Name kind) {
        int count = 0;
        for (battle::api::BattleUnit* unit : field().getUnits(Team::Left, -1, true))
            count += unit->getUnit().getName() == kind;
        return count;
    };

    field().addEnergy(29 - field().getEnergy());
    EXPECT_FALSE(spawn.trySpawnUnit(infantry, nullptr));
    field().addEnergy(1);
    ASSERT_TRUE(spawn.trySpawnUnit(infantry, nullptr));
    EXPECT_EQ(3, ownUnits(Name::UssrInfantry));
    EXPECT_FLOAT_EQ(0.0f, field().getEnergy());

    // The tank's army is locked until unlocked.
    field().addEnergy(100);
    EXPECT_FALSE(spawn.trySpawnUnit(tank, nullptr));
    context::setArmyUnlocked(Type::Tank, true);
    const VYXUnitSpawn::Position drop{70, across(2, false)};
    ASSERT_TRUE(spawn.trySpawnUnit(tank, &drop));
    EXPECT_FLOAT_EQ(70.0f, field().getUnits(Team::Left, 2, true).back()->getX());
    // A limit of 2 refuses a third; the advertising hero does not count.
    auto* hero = static_cast<VYXBattleUnit*>(field().createBattleUnit(
        Team::Left, gameAPI::EquippedUnitWithState(*tank), {10, across(1, false)}, false, true, 1));
    ASSERT_TRUE(hero && hero->isAdditionalHero());
    EXPECT_FALSE(spawn.isUnitsLimitReached(tank));
    ASSERT_TRUE(spawn.trySpawnUnit(tank, nullptr));
    EXPECT_TRUE(spawn.isUnitsLimitReached(tank));
    EXPECT_FALSE(spawn.canSpawnUnit(tank));
    EXPECT_FLOAT_EQ(40.0f, field().getEnergy());

    // Taking more than there is leaves 0.
    EXPECT_FLOAT_EQ(10.0f, field().spendEnergy(Type::Tank, Name::T34));
    EXPECT_FLOAT_EQ(0.0f, field().spendEnergy(Type::Tank, Name::T34));

    logs().expectLog(checkReport("!\"Fail to \" \"unit\"\" !!!\""));
    EXPECT_FALSE(spawn.canSpawnUnit(nullptr));
}

} // namespace vyx_unit_spawn_test
