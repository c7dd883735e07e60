// The selections of the units inventory: the strongest unit of each kind and
// its cache, equipped copies, the level-up recommendations per tutorial slot
// and the units proposed for a level-up, in both gameplays. Powers come from
// the hp of small units_stats entries (hp weighs 1, nothing else counts).
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace units_rankings_test {

using gameAPI::Unit;
using gameAPI::UnitsInventory;
using test_support::checkReport;
using test_support::logs;
using Name = Unit::Name;
using Tier = Unit::Tier;
using Result = units_logic::api::UnitLevelUpLogic::ResultCode;
using Uids = std::vector<uint32_t>;

class UnitsRankings : public game_test::CommanderConfigTest {
protected:
    void SetUp() override {
        CommanderConfigTest::SetUp();
        game_test::installConfigPlist(55, "tutorial");
        gameAPI::power_calc::init();
    }

    // Only hp counts, with weight 1; each listed kind gets that hp.
    static void setHp(std::initializer_list<std::pair<Name, float>> hps) {
        game_test::configDict(65, "").removeElem("attr_power_coefs_by_class");
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", 1);
        for (const auto& [name, hp] : hps)
            game_test::setConfigFloat(65, std::string("stats.") + Unit::nameToString(name), "hp", hp);
        gameAPI::power_calc::loadCoefs();
    }

    // Adds a unit with the next uid and answers the uid.
    uint32_t add(Name name, uint32_t level = 1, Tier tier = Tier::Common) {
        Unit unit;
        EXPECT_TRUE(unit.init(name, tier, level, false));
        EXPECT_TRUE(inventory.addUnit(unit));
        return unit.getUID();
    }

    static void setSlots(std::initializer_list<const char*> types) {
        plist::Elem recommendations = game_test::configDict(55, "recommendations_for_lvl_up");
        recommendations.removeElem("slots");
        plist::Elem slots = recommendations.addArray("slots");
        for (const char* type : types)
            slots.addString(nullptr, type);
    }

    UnitsInventory inventory;
};

TEST_F(UnitsRankings, TheStrongestUnitOfEachKindStrongestFirst) {
    setHp({{Name::T34, 1000}, {Name::Kv1, 2000}, {Name::UssrInfantry, 300}});
    const uint32_t weakTank = add(Name::T34, 1);
    const uint32_t infantry = add(Name::UssrInfantry, 1);
    const uint32_t strongTank = add(Name::T34, 3);
    const uint32_t kv = add(Name::Kv1, 1);
    EXPECT_EQ(inventory.getStrongestUnitUids(7), (Uids{kv, strongTank, infantry}));
    EXPECT_EQ(inventory.getStrongestUnitUids(2), (Uids{kv, strongTank}));
    EXPECT_EQ(inventory.getStrongestUnitUids(0), Uids{});
    (void)weakTank;
}

TEST_F(UnitsRankings, TheStrongestUidsStayUntilTheCachesAreReset) {
    setHp({{Name::T34, 1000}, {Name::Su76, 5000}});
    EXPECT_EQ(inventory.getStrongestUnitUids(7), Uids{}) << "nothing to rank";
    const uint32_t tank = add(Name::T34);
    EXPECT_EQ(inventory.getStrongestUnitUids(7), Uids{tank}) << "an empty answer is not kept";
    const uint32_t artillery = add(Name::Su76);
    EXPECT_EQ(inventory.getStrongestUnitUids(7), Uids{tank});
    EXPECT_EQ(inventory.getStrongestUnitUids(7), Uids{tank});
    EXPECT_EQ(inventory.getStrongestUnitUids(6), (Uids{artillery, tank})) << "each count has its own entry";
    inventory.resetCaches();
    EXPECT_EQ(inventory.getStrongestUnitUids(7), (Uids{artillery, tank}));
}

// The owner's typical state: every copy wears the very pieces and medals its
// original wears, and carries nothing of the owner's.
TEST_F(UnitsRankings, EquippedCopiesCarryTheirWornPieces) {
    const auto typical =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("collections_typical.textproto");
    Unit::initSystem(typical.profile().units().base_uid());
    gameAPI::Inventory worn;
    worn.load(typical.profile().inventory());
    inventory.load(typical.profile().units(), &worn);
    // The wearers' kinds lead; the fixture's pieces have no stats of their own.
    setHp({});
    for (const auto& unit : inventory.getUnits()) {
        const bool wearer = unit->getUID() == 103 || unit->getUID() == 111 || unit->getUID() == 120;
        game_test::setConfigFloat(65, std::string("stats.") + Unit::nameToString(unit->getName()), "hp",
                                  wearer ? 10000.0f : 100.0f + static_cast<float>(unit->getName()));
    }
    logs().expectLog(checkReport("!\"Fail to \" \"levelInfo.isValid()\"\" !!!\""));
    logs().expectLog(checkReport("!\"grade\" \" greater than \" \"maxGrade\""));
    inventory.setMain();
    inventory.getUnit(103)->setLocked(true);

    const std::vector<gameAPI::EquippedUnit> copies = inventory.getStrongestEquippedUnits(7);
    const Uids strongest = inventory.getStrongestUnitUids(7);
    ASSERT_EQ(copies.size(), strongest.size());
    ASSERT_LE(copies.size(), 7u);
    size_t wearing = 0;
    for (size_t i = 0; i < copies.size(); ++i) {
        const Unit& copy = copies[i].getUnit();
        const auto original = inventory.getUnit(copy.getUID());
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(copy.getUID(), strongest[i]) << "the same order as the uids";
        EXPECT_EQ(copy.getName(), original->getName());
        EXPECT_EQ(copy.getTier(), original->getTier());
        EXPECT_EQ(copy.getLevel(), original->getLevel());
        EXPECT_FALSE(copy.isOwnerUnit());
        EXPECT_FALSE(copy.isLocked());
        EXPECT_EQ(copy.getBonuses(), nullptr);
        size_t pieces = 0;
        for (int slot = 0; slot < 4; ++slot) {
            const auto equip = copy.getEquip(Unit::EquipSlot(slot));
            EXPECT_EQ(equip, original->getEquip(Unit::EquipSlot(slot))) << "the same piece, not a twin";
            pieces += equip != nullptr;
        }
        for (int slot = 0; slot < 2; ++slot) {
            const auto medal = copy.getMedal(Unit::MedalSlot(slot));
            EXPECT_EQ(medal, original->getMedal(Unit::MedalSlot(slot)));
            pieces += medal != nullptr;
        }
        EXPECT_EQ(copies[i].getInventory().getEquips().size() + copies[i].getInventory().getMedals().size(),
                  pieces);
        wearing += pieces > 0;
    }
    EXPECT_GT(wearing, 0u) << "the fixture's wearers rank among the strongest";
    EXPECT_EQ(inventory.getStrongestEquippedUnits(1).size(), 1u);
}

TEST_F(UnitsRankings, EachSlotTakesTheBestUnitOfItsTypeOnce) {
    setHp({{Name::T34, 1000}, {Name::UssrInfantry, 300}});
    const uint32_t tank = add(Name::T34);
    const uint32_t weakInfantry = add(Name::UssrInfantry, 3);
    const uint32_t betterInfantry = add(Name::UssrInfantry, 5);
    EXPECT_EQ(UnitsInventory::getRecommendationSlotsCount(), 3u);
    EXPECT_EQ(inventory.getRecommendedForLevelUp(true), (Uids{tank, 0, betterInfantry}));
    (void)weakInfantry;

    // Kept until asked without the cache.
    const uint32_t secondTank = add(Name::Kv1);
    EXPECT_EQ(inventory.getRecommendedForLevelUp(true), (Uids{tank, 0, betterInfantry}));
    const Uids fresh = inventory.getRecommendedForLevelUp(false);
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0], secondTank) << "kv_1 reaches a higher tier than t_34";
    EXPECT_EQ(fresh[1], tank);

    UnitsInventory none;
    EXPECT_EQ(none.getRecommendedForLevelUp(true), (Uids{0, 0, 0}));
}

// Equal highest and equal current tiers: the kind stronger at level 1 comes
// first, whatever the units' own levels.
TEST_F(UnitsRankings, EqualTiersOrderByTheKindsLevelOnePower) {
    setHp({{Name::Kv1, 2000}, {Name::PanzerIv, 1000}});
    plist::Elem maxTiers = game_test::configDict(66, "units_max_tier");
    maxTiers.removeElem("kv_1");
    maxTiers.addString("kv_1", "heroic");
    maxTiers.addString("panzer_iv", "heroic");
    Unit::initSystem(100);
    setSlots({"tank", "tank"});
    const uint32_t panzer = add(Name::PanzerIv, 40);
    const uint32_t kv = add(Name::Kv1, 1);
    ASSERT_GT(inventory.getUnit(panzer)->getPower(), inventory.getUnit(kv)->getPower());
    EXPECT_EQ(inventory.getRecommendedForLevelUp(false), (Uids{kv, panzer}));
}

TEST_F(UnitsRankings, SlotsThatNameNoTypeGetNoUnit) {
    setHp({{Name::T34, 1000}});
    const uint32_t tank = add(Name::T34);
    setSlots({"plane", "tank"});
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" name!\""));
    EXPECT_EQ(UnitsInventory::getRecommendationSlotType(0), Unit::Type::Num);
    EXPECT_EQ(UnitsInventory::getRecommendationSlotType(7), Unit::Type::Num) << "missing: no report";
    EXPECT_EQ(inventory.getRecommendedForLevelUp(false), (Uids{0, tank}));

    game_test::configDict(55, "").removeElem("recommendations_for_lvl_up");
    EXPECT_EQ(UnitsInventory::getRecommendationSlotsCount(), 0u);
    EXPECT_EQ(inventory.getRecommendedForLevelUp(false), Uids{});
}

TEST_F(UnitsRankings, RecommendationsAreOffInTheVyxGameplay) {
    EXPECT_TRUE(UnitsInventory::isRecommendationsEnabled());
    logic->setGameplayType(3);
    EXPECT_FALSE(UnitsInventory::isRecommendationsEnabled());
    logic->setGameplayType(1);
    game_test::configDict(55, "").removeElem("recommendations_for_lvl_up");
    EXPECT_FALSE(UnitsInventory::isRecommendationsEnabled()) << "false when absent";
}

// Above 20 units those still at level 1 do not count; with none counted
// there is no threshold and no candidate.
TEST_F(UnitsRankings, TheLevelUpThresholdFollowsTheUnitsLevels) {
    struct Case {
        std::vector<uint32_t> levels;
        // Indexes of the proposed units.
        std::vector<size_t> proposed;
    };
    const std::vector<Case> cases = {
        {std::vector<uint32_t>(20, 1),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {std::vector<uint32_t>(21, 1), {}},
        {{1, 1, 10}, {2}},
        {{2, 3, 4}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        UnitsInventory units;
        Uids uids;
        for (uint32_t level : c.levels) {
            Unit unit;
            ASSERT_TRUE(unit.init(Name::T34, Tier::Common, level, false));
            ASSERT_TRUE(units.addUnit(unit));
            uids.push_back(unit.getUID());
        }
        logic->unitAsked.clear();
        Uids expected;
        for (size_t index : c.proposed)
            expected.push_back(uids[index]);
        EXPECT_EQ(units.getUnitsToLevelUp(true), expected) << c.levels.size() << " units";
        std::vector<std::pair<uint32_t, uint32_t>> asked;
        for (uint32_t uid : expected)
            asked.emplace_back(uid, 1);
        EXPECT_EQ(logic->unitAsked, asked) << "only the units at the threshold are asked, for one level";
    }
}

TEST_F(UnitsRankings, OnlyAffordableLevelUpsAreProposedAndKept) {
    const uint32_t a = add(Name::T34, 4);
    const uint32_t b = add(Name::T34, 4);
    logic->unitAnswers[{a, 1}] = Result::NotEnoughResources;
    EXPECT_EQ(inventory.getUnitsToLevelUp(true), Uids{b});
    logic->unitAnswers.clear();
    EXPECT_EQ(inventory.getUnitsToLevelUp(true), Uids{b}) << "from the cache";
    EXPECT_EQ(inventory.getUnitsToLevelUp(false), (Uids{a, b}));
}

// Two strongest kinds per type, infantry first, each asked for five levels.
TEST_F(UnitsRankings, TheVyxGameplayProposesTheTwoStrongestKindsOfEachType) {
    setHp({{Name::UssrInfantry, 300},
           {Name::Snipers, 400},
           {Name::Paratroopers, 500},
           {Name::T34, 1000},
           {Name::Kv1, 2000},
           {Name::PanzerIv, 1500},
           {Name::Su76, 800}});
    logic->setGameplayType(3);
    const uint32_t infantry = add(Name::UssrInfantry);
    const uint32_t snipers = add(Name::Snipers);
    const uint32_t paratroopers = add(Name::Paratroopers);
    add(Name::T34);
    const uint32_t kv = add(Name::Kv1);
    const uint32_t strongKv = add(Name::Kv1, 10);
    const uint32_t panzer = add(Name::PanzerIv);
    const uint32_t artillery = add(Name::Su76);
    logic->unitAnswers[{panzer, 5}] = Result::BaseLevelTooLow;
    const Uids proposed = inventory.getUnitsToLevelUp(false);
    EXPECT_EQ(proposed, (Uids{paratroopers, snipers, strongKv, artillery}));
    EXPECT_LE(proposed.size(), 6u);
    for (const auto& [uid, levels] : logic->unitAsked)
        EXPECT_EQ(levels, 5u);
    EXPECT_EQ(logic->unitAsked.size(), 5u) << "two per type, one artillery";
    (void)infantry;
    (void)kv;
}

} // namespace units_rankings_test
