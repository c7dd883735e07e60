// The units' rising: fuse settings, rise states, the checks on donors
// (duplicates, the arena's last defender, overlapping lists), what a rise
// changes and hands back, and the auto-rise plan passing over a protected
// donor.
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/quests_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace units_test {
namespace {

using Infos = std::vector<api::UnitRisingLogic::AutoRiseInfo>;

// Rare units rise on 2 rare donors of their faction up to level 50. The
// rare t_34 (level 8) is joined at rare by the kv_1 (level 5), the t_26
// (level 3) and the locked t_34 (level 1).
class UnitRisingTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        ASSERT_NE(feature(), nullptr);
        const std::string rare = "units_fuse_settings.rare";
        game_test::setConfigString(kUnitsSummonConfig, rare, "tier", "rare");
        game_test::setConfigInt(kUnitsSummonConfig, rare, "count", 2);
        game_test::setConfigInt(kUnitsSummonConfig, rare, "auto_fuse_max_level", 50);
        for (uint32_t uid : {kCommonKv1, kT26, kLockedT34})
            unit(uid)->setTier(Tier::Rare);
        quests::api::QuestsLogic::testing::create();
        arena = rating_arena::api::RatingArenaBattleLogic::testing::create();
        api::UnitResetAndFireLogic::takeReturnedReward();
        risen = std::make_unique<game_test::EventSink>(
            std::initializer_list<game_event::Id>{game_event::Id::UnitsRisen});
    }
    void TearDown() override {
        risen.reset();
        api::UnitResetAndFireLogic::takeReturnedReward();
        rating_arena::api::RatingArenaBattleLogic::testing::remove();
        quests::api::QuestsLogic::testing::remove();
        UnitsTest::TearDown();
    }
    proto_vantor::OwnerEnterResponse ownerState() override { return unitsInventoryOwner(); }

    static api::UnitRisingLogic& logic() { return *api::getUnitRisingLogic(); }
    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, false); }

    rating_arena::api::RatingArenaBattleLogic* arena = nullptr;
    std::unique_ptr<game_test::EventSink> risen;
};

using Records = std::vector<game_test::EventSink::Record>;
constexpr int kUnitsRisen = 179;

TEST_F(UnitRisingTest, SettingsRequirementAndStates) {
    api::UnitRisingLogic::FuseSettings settings;
    ASSERT_TRUE(api::UnitRisingLogic::getFuseSettings(Tier::Rare, settings));
    EXPECT_EQ(settings.tier, Tier::Rare);
    EXPECT_EQ(settings.count, 2u);
    EXPECT_TRUE(settings.isSameFaction) << "the default";
    EXPECT_FALSE(api::UnitRisingLogic::getFuseSettings(Tier::Epic, settings)) << "no entry";
    game_test::setConfigInt(kUnitsSummonConfig, "units_fuse_settings.epic", "count", 0);
    logs().expectLog("\"Tier\" \" name!");
    logs().expectLog("Invalid rising params!");
    EXPECT_FALSE(api::UnitRisingLogic::getFuseSettings(Tier::Epic, settings));

    const auto requirement = api::UnitRisingLogic::getDonorsRequirement(Name::T34, Tier::Rare);
    EXPECT_EQ(requirement.faction, Faction::Ussr);
    EXPECT_EQ(requirement.name, Name::Num) << "any name";
    EXPECT_EQ(api::UnitRisingLogic::getDonorsRequirement(Name::T34, Tier::Common).count, 0u);

    EXPECT_EQ(logic().getDonorCandidates(kRareT34), (std::vector<uint32_t>{kCommonKv1, kT26, kLockedT34}))
        << "the german panzer is of another faction; locked units count";
    EXPECT_EQ(logic().getRiseState(kRareT34), 1u);
    unit(kCommonKv1)->setLocked(true);
    EXPECT_EQ(logic().getRiseState(kRareT34), 2u) << "3 candidates, 2 locked, 2 needed";
    unit(kT26)->setTier(Tier::Common);
    EXPECT_FALSE(logic().isRisable(kT26));
    EXPECT_EQ(logic().getRiseState(kT26), 0u) << "tier 0";
    EXPECT_EQ(logic().getRiseState(kRareT34), 2u) << "both candidates locked";
    unit(kLockedT34)->setTier(Tier::Common);
    EXPECT_EQ(logic().getRiseState(kRareT34), 0u) << "too few candidates";
    EXPECT_EQ(logic().getRiseState(999), 0u);
}

TEST_F(UnitRisingTest, ChecksRefuseDuplicatesTheLastDefenderAndOverlappingLists) {
    EXPECT_TRUE(logic().canRise(kRareT34, {kCommonKv1, kT26}));
    EXPECT_FALSE(logic().canRise(kRareT34, {kCommonKv1})) << "one donor short";
    EXPECT_FALSE(logic().canRise(kRareT34, {kCommonKv1, kEpicT34})) << "not a candidate";
    logs().expectLog("There are duplicates in donor UIDs!");
    EXPECT_FALSE(logic().canRise(kRareT34, {kT26, kT26}));

    arena->saveDefenceFormation(gameAPI::Formation({{0, kT26}, {1, 999}}, {}));
    EXPECT_FALSE(logic().canRise(kRareT34, {kCommonKv1, kT26})) << "the only defender still owned";
    arena->saveDefenceFormation(gameAPI::Formation({{0, kT26}, {1, kEpicT34}}, {}));
    EXPECT_TRUE(logic().canRise(kRareT34, {kCommonKv1, kT26}));
    // The defence formation's own action is not the rise's.
    takeActions();

    logs().expectLog("Fail to \" \"canRise(infos)");
    EXPECT_FALSE(logic().rise(Infos{{kRareT34, {kCommonKv1, kT26}}, {kLockedT34, {kCommonKv1, kRareT34}}}));
    EXPECT_EQ(unit(kRareT34)->getTier(), Tier::Rare) << "nothing applied";
    EXPECT_NE(unit(kCommonKv1), nullptr);
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(UnitRisingTest, RiseRemovesDonorsAndHandsBackTheirEquipment) {
    ASSERT_TRUE(feature()->putOnEquips(kCommonKv1, {103}));
    takeActions();
    const size_t entries = PlayerProfile::getInventory().getEquips().size();
    // The quests recount the units at a level once a tier rose.
    game_test::loadStoryQuests(*quests::api::QuestsLogic::get(),
                               {{gameAPI::QuestEvent::Type::Have1UnitWithLevel, 8}});
    sink->takeQuests();

    ASSERT_TRUE(logic().rise(kRareT34, {kCommonKv1, kT26}));
    EXPECT_EQ(unit(kRareT34)->getTier(), Tier::RarePlus);
    EXPECT_EQ(unit(kCommonKv1), nullptr);
    EXPECT_EQ(unit(kT26), nullptr);
    EXPECT_EQ(PlayerProfile::getInventory().getEquips().size(), entries - 1) << "the piece joined its stack";
    EXPECT_EQ(api::UnitResetAndFireLogic::takeReturnedReward().getEquipments().size(), 1u);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0) << "flushed";
    const auto quests = sink->takeQuests();
    ASSERT_FALSE(quests.empty());
    EXPECT_NE(std::find(quests.begin(), quests.end(), game_test::EventSink::Record{13, 1}), quests.end());
    EXPECT_EQ(quests.back(), (game_test::EventSink::Record{6, 1})) << "one rise";
    const game_test::EventSink::Record recount{
        static_cast<int>(gameAPI::QuestEvent::Type::Have1UnitWithLevel), game_test::unitsAtLevel(8)};
    EXPECT_NE(std::find(quests.begin(), quests.end(), recount), quests.end());
    EXPECT_EQ(risen->takeEngine(), (Records{{kUnitsRisen, kRareT34}}));
}

TEST_F(UnitRisingTest, PlanTakesTheBestTargetAndPassesOverTheOnlyDefender) {
    unit(kLockedT34)->setLocked(false);
    logic().collectUnitsForAutoRise();
    EXPECT_EQ(logic().getAutoRiseInfos(), (Infos{{kRareT34, {kLockedT34, kT26}}}))
        << "4 candidates make one rise: the highest level rises on the two lowest";

    const uint32_t collected = logic().getCollectCount();
    arena->saveDefenceFormation(gameAPI::Formation({{0, kLockedT34}}, {}));
    EXPECT_EQ(logic().getCollectCount(), collected + 1) << "a defence change recollects";
    EXPECT_TRUE(logic().getAutoRiseInfos().empty()) << "the only defender is passed over, one donor short";
    arena->saveDefenceFormation(gameAPI::Formation({}, {}));
    EXPECT_EQ(logic().getAutoRiseInfos().size(), 1u);
}

TEST_F(UnitRisingTest, PlannedListRisesWith179Of0AndThePlanWaitsForTheUnitsChangedPass) {
    unit(kLockedT34)->setLocked(false);
    logic().collectUnitsForAutoRise();
    const Infos plan = logic().getAutoRiseInfos();
    ASSERT_EQ(plan.size(), 1u);
    ASSERT_TRUE(logic().rise(plan));
    EXPECT_EQ(unit(kRareT34)->getTier(), Tier::RarePlus);
    EXPECT_EQ(risen->takeEngine(), (Records{{kUnitsRisen, 0}}));
    EXPECT_EQ(logic().getAutoRiseInfos(), plan) << "rising leaves the plan as it was";
    api::applyUnitsChanges();
    EXPECT_TRUE(logic().getAutoRiseInfos().empty());
}

// Sets the fuse entry of `tier` for the plan tests; count 2 unless given.
void setFuse(const char* tier, const char* donorTier, bool sameUnits, int maxLevel, int count = 2) {
    const std::string key = std::string("units_fuse_settings.") + tier;
    game_test::setConfigString(kUnitsSummonConfig, key, "tier", donorTier);
    game_test::setConfigInt(kUnitsSummonConfig, key, "count", count);
    game_test::setConfigBool(kUnitsSummonConfig, key, "is_same_units", sameUnits);
    game_test::setConfigInt(kUnitsSummonConfig, key, "auto_fuse_max_level", maxLevel);
}

// The planned rises whose targets lie in [first, last].
Infos plannedFor(uint32_t first, uint32_t last) {
    Infos infos;
    for (const auto& info : api::getUnitRisingLogic()->getAutoRiseInfos())
        if (info.target >= first && info.target <= last)
            infos.push_back(info);
    return infos;
}

// The fixture's seven rare_plus kv_1 (8-14) and six epic_plus t_34 (15-20).
constexpr uint32_t kFirstRarePlusKv1 = 8, kLastRarePlusKv1 = 14, kFirstEpicPlusT34 = 15,
                   kLastEpicPlusT34 = 20;

TEST_F(UnitRisingTest, SevenCandidatesForTwoDonorsMakeTwoRises) {
    setFuse("rare_plus", "rare_plus", true, 0);
    logic().collectUnitsForAutoRise();
    // Locked 11 leads, then levels 30 down to 1; donors come from the weak end.
    EXPECT_EQ(plannedFor(kFirstRarePlusKv1, kLastRarePlusKv1), (Infos{{11, {14, 13}}, {8, {12, 10}}}))
        << "7 / 3 = 2; the seventh stays";
}

TEST_F(UnitRisingTest, TierFourOfANameReachingTierSevenRisesOnceAndNotPastAnOwnedHigherOne) {
    setFuse("epic_plus", "epic_plus", true, 0);
    logic().collectUnitsForAutoRise();
    EXPECT_EQ(plannedFor(kFirstEpicPlusT34, kLastEpicPlusT34), (Infos{{15, {20, 19}}}))
        << "six candidates would make two";
    unit(kEpicT34)->setTier(Tier::Legendary);
    logic().collectUnitsForAutoRise();
    EXPECT_TRUE(plannedFor(kFirstEpicPlusT34, kLastEpicPlusT34).empty());
}

TEST_F(UnitRisingTest, PlanOrderingTellsPairsApartRuleByRule) {
    struct Side {
        Name name;
        Tier tier;
        uint32_t level;
        bool locked;
        uint32_t uid;
    };
    struct Case {
        const char* rule;
        const char* donorTier;
        bool sameUnits;
        Side first, second;
    } cases[] = {
        {"tier n before the donor tier",
         "rare",
         true,
         {Name::Kv1, Tier::RarePlus, 1, false, 50},
         {Name::Kv1, Tier::Rare, 9, false, 60}},
        {"locked before unlocked",
         "rare_plus",
         true,
         {Name::Kv1, Tier::RarePlus, 1, true, 50},
         {Name::Kv1, Tier::RarePlus, 9, false, 60}},
        {"higher level",
         "rare_plus",
         true,
         {Name::Kv1, Tier::RarePlus, 9, false, 50},
         {Name::Kv1, Tier::RarePlus, 1, false, 60}},
        {"higher reach of the name",
         "rare_plus",
         false,
         {Name::Kv1, Tier::RarePlus, 5, false, 50},
         {Name::T34, Tier::RarePlus, 5, false, 60}},
        {"higher uid",
         "rare_plus",
         true,
         {Name::Kv1, Tier::RarePlus, 5, false, 60},
         {Name::Kv1, Tier::RarePlus, 5, false, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A level limit keeps the reach rule from sparing the t_34.
        setFuse("rare_plus", c.donorTier, c.sameUnits, 99, 1);
        proto_vantor::Units units;
        units.set_unit_slots(10);
        for (const Side& side : {c.second, c.first}) {
            proto_vantor::Unit* added = units.add_units();
            added->set_unit_id(side.uid);
            added->mutable_unit_info()->set_unit_type(Unit::nameToProto(side.name));
            added->mutable_unit_info()->set_unit_tier(Unit::tierToProto(side.tier));
            added->mutable_unit_info()->set_level(side.level);
            added->set_is_locked(side.locked);
        }
        inventory().load(units, nullptr);
        logic().collectUnitsForAutoRise();
        EXPECT_EQ(logic().getAutoRiseInfos(), (Infos{{c.first.uid, {c.second.uid}}}));
    }
}

// One seeded inventory for the outside model: fuse settings for tiers 1..9,
// up to two defenders, and units of a few names with distinct levels.
struct RiseCase {
    std::string settingsJson, defenceJson, unitsJson;
    gameAPI::Formation::Pairs defence;
    proto_vantor::Units units;
};

RiseCase makeCase(uint32_t seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](uint32_t low, uint32_t high) {
        return std::uniform_int_distribution<uint32_t>(low, high)(random);
    };
    RiseCase c;
    for (uint32_t tier = 1; tier <= 9; ++tier) {
        const uint32_t donorTier = tier - pick(0, 1);
        const uint32_t count = pick(1, 3);
        const bool sameUnits = pick(0, 3) == 0, sameFaction = pick(0, 3) != 0;
        const uint32_t maxLevel = pick(0, 1) ? 0 : pick(1, 100);
        const std::string key = std::string("units_fuse_settings.") + Unit::tierToString(Tier(tier));
        game_test::setConfigString(kUnitsSummonConfig, key, "tier", Unit::tierToString(Tier(donorTier)));
        game_test::setConfigInt(kUnitsSummonConfig, key, "count", static_cast<int>(count));
        game_test::setConfigBool(kUnitsSummonConfig, key, "is_same_units", sameUnits);
        game_test::setConfigBool(kUnitsSummonConfig, key, "is_same_faction", sameFaction);
        game_test::setConfigInt(kUnitsSummonConfig, key, "auto_fuse_max_level", static_cast<int>(maxLevel));
        c.settingsJson += (tier > 1 ? "," : "") + ("\"" + std::to_string(tier) + "\":{\"tier\":") +
                          std::to_string(donorTier) + ",\"count\":" + std::to_string(count) +
                          ",\"same_units\":" + (sameUnits ? "true" : "false") +
                          ",\"same_faction\":" + (sameFaction ? "true" : "false") +
                          ",\"max_level\":" + std::to_string(maxLevel) + "}";
    }
    std::vector<uint32_t> names;
    for (uint32_t i = 0, kinds = pick(2, 10); i < kinds; ++i)
        names.push_back(pick(0, static_cast<uint32_t>(Name::Num) - 1));
    std::vector<uint32_t> levels(100);
    for (uint32_t i = 0; i < levels.size(); ++i)
        levels[i] = i + 1;
    std::shuffle(levels.begin(), levels.end(), random);
    const uint32_t count = pick(0, 60);
    c.units.set_unit_slots(100);
    for (uint32_t i = 0; i < count; ++i) {
        const auto name = static_cast<Name>(names[pick(0, static_cast<uint32_t>(names.size()) - 1)]);
        const uint32_t tier = std::min(pick(0, 9), static_cast<uint32_t>(Unit::getMaxTier(name)));
        const bool locked = pick(0, 4) == 0;
        proto_vantor::Unit* unit = c.units.add_units();
        unit->set_unit_id(100 + i);
        unit->mutable_unit_info()->set_unit_type(Unit::nameToProto(name));
        unit->mutable_unit_info()->set_unit_tier(Unit::tierToProto(Tier(tier)));
        unit->mutable_unit_info()->set_level(levels[i]);
        unit->set_is_locked(locked);
        c.unitsJson += (i ? "," : "") + ("{\"uid\":" + std::to_string(100 + i)) +
                       ",\"name\":" + std::to_string(static_cast<int>(name)) +
                       ",\"tier\":" + std::to_string(tier) + ",\"level\":" + std::to_string(levels[i]) +
                       ",\"locked\":" + (locked ? "true" : "false") + "}";
        if (c.defence.size() < 2 && pick(0, 9) == 0) {
            c.defence.emplace_back(static_cast<uint32_t>(c.defence.size()), 100 + i);
            c.defenceJson += (c.defenceJson.empty() ? "" : ",") + std::to_string(100 + i);
        }
    }
    return c;
}

std::string planText(const Infos& infos) {
    std::string text;
    for (const auto& info : infos) {
        text += (text.empty() ? "" : " ") + std::to_string(info.target) + ":";
        for (size_t i = 0; i < info.donors.size(); ++i)
            text += (i ? "," : "") + std::to_string(info.donors[i]);
    }
    return text;
}

TEST_F(UnitRisingTest, PlansEqualTheOutsideModelOn200Inventories) {
    std::string namesJson;
    for (int i = 0; i < static_cast<int>(Name::Num); ++i)
        namesJson += (i ? "," : "") +
                     ("{\"faction\":" + std::to_string(static_cast<int>(Unit::getFactionByName(Name(i))))) +
                     ",\"max_tier\":" + std::to_string(static_cast<int>(Unit::getMaxTier(Name(i)))) + "}";
    std::vector<std::string> plans;
    std::string casesJson;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        RiseCase c = makeCase(seed);
        inventory().load(c.units, nullptr);
        arena->saveDefenceFormation(gameAPI::Formation(c.defence, {}));
        logic().collectUnitsForAutoRise();
        plans.push_back(planText(logic().getAutoRiseInfos()));
        casesJson += (seed > 1 ? "," : "") + ("{\"settings\":{" + c.settingsJson) + "},\"defence\":[" +
                     c.defenceJson + "],\"units\":[" + c.unitsJson + "]}";
    }
    oracle::TempDir dir;
    std::ofstream(dir.file("cases.json"))
        << "{\"names\":[" << namesJson << "],\"cases\":[" << casesJson << "]}";
    const oracle::Result model =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/Features/UnitsLogic/Api/auto_rise_oracle.py " + dir.file("cases.json"));
    ASSERT_EQ(model.status, 0);
    std::istringstream lines(model.out);
    std::string line;
    size_t planned = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << "case " << i + 1;
        EXPECT_EQ(plans[i], line) << "case " << i + 1;
        planned += plans[i].empty() ? 0 : 1;
    }
    EXPECT_GT(planned, 20u) << "the cases plan rises often enough to compare";
}

} // namespace
} // namespace units_test
