// The equipment feature over the small configs and owner state: the upgrade
// preview's exact single-precision results, the fill up to a target, the
// upgrade's effects in order with the owner action it records, the
// modification, and the configs that must not loop or divide by zero.
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using equip_logic::api::EquipLogic;
using gameAPI::Equip;
using gameAPI::Resources;
using Type = gameAPI::resource::Type;
using Materials = EquipLogic::Materials;

constexpr Type kCommonToken = Type::CommonUpgradeToken;
constexpr Type kRareToken = Type::RareUpgradeToken;

class EquipLogicTest : public game_test::EquipMedalsTest {
protected:
    void registerFeatures(bool registered) override { EquipLogic::registerFeature(registered); }
    static Materials lines(std::initializer_list<std::pair<uint32_t, uint32_t>> uidCounts) {
        Materials materials;
        for (const auto& [uid, count] : uidCounts)
            materials.push_back({equip(uid), count});
        return materials;
    }
    static std::string linesText(const Materials& materials) {
        std::string text;
        for (const EquipLogic::EquipForInfo& line : materials)
            text += (text.empty() ? "" : " ") + std::to_string(line.equip->getUID()) + "x" +
                    std::to_string(line.count);
        return text;
    }
};

TEST_F(EquipLogicTest, TheFeatureOwnsAndLoadsItsSummonLogic) {
    ASSERT_NE(EquipLogic::get(), nullptr);
    EXPECT_EQ(equip_logic::api::getEquipSummonLogic(), &equips().getSummonLogic());
    EXPECT_TRUE(equips().getSummonLogic().getSummonFree().isInited());
    EXPECT_STREQ(equips().getSummonLogic().getName(), "Equips");
}

TEST_F(EquipLogicTest, UpgradePreviewsGiveTheExactSinglePrecisionResults) {
    struct Case {
        const char* name;
        uint32_t target;
        Materials materials;
        Resources tokens;
        int commonWorth;
        int tier;
        uint32_t grade, points;
        const char* price;
        const char* returned;
        bool gradeUp, tierUp;
    };
    const Case cases[] = {
        {"no materials", 10, {}, {}, 1, 1, 0, 40, "", "", false, false},
        // 25 of the step's 100 points at 40 money.
        {"a partly filled step", 10, {}, {{kCommonToken, 25}}, 1, 1, 0, 65, "1:10", "", false, false},
        // 0.3f x 50 lies just above 15.
        {"the share first", 11, {}, {{kCommonToken, 30}}, 1, 1, 1, 70, "1:16", "", false, false},
        // A rise takes the target's modification: its tier's emblems come back.
        {"a rise", 12, {}, {{kCommonToken, 60}}, 1, 2, 0, 0, "1:300", "198:3", false, true},
        {"25 at the top, R 10, C 1", 13, {}, {{kCommonToken, 25}}, 1, 2, 1, 0, "", "9:2 8:5", false, false},
        // A crude piece worth 5; 2.5 rounds up.
        {"5 at the top, R 10, C 2", 13, lines({{20, 1}}), {}, 2, 2, 1, 0, "", "8:3", false, false},
        {"a modified material twice", 10, lines({{21, 2}}), {}, 1, 1, 0, 60, "1:8", "198:6", false, false},
        {"materials and tokens over two steps",
         10,
         lines({{20, 2}, {23, 1}}),
         {{kCommonToken, 50}},
         1,
         1,
         1,
         8,
         "1:28",
         "",
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_test::setConfigInt(57, "upgrade_token_multipliers", "common_token", c.commonWorth);
        const EquipLogic::UpgradeResult result = equips().calcUpgrade(c.target, c.materials, c.tokens);
        EXPECT_EQ(static_cast<int>(result.tier), c.tier);
        EXPECT_EQ(result.grade, c.grade);
        EXPECT_EQ(result.gradePoints, c.points);
        EXPECT_EQ(game_test::resourcesText(result.price), c.price);
        EXPECT_EQ(game_test::resourcesText(result.returnedResources), c.returned);
        EXPECT_EQ(result.gradeUpgraded, c.gradeUp);
        EXPECT_EQ(result.tierUpgraded, c.tierUp);
    }
}

TEST_F(EquipLogicTest, MoneyPricesAgreeWithAPythonModelOfSinglePrecisionSteps) {
    // States of every grade of the fixture's tiers, with gathered points
    // below the step, and values from nothing to past the reachable top.
    std::mt19937 random(11);
    std::string input;
    size_t states = 0;
    for (int tier = 0; tier <= 2; ++tier)
        for (uint32_t grade = 0; grade <= Equip::cfg_getMaxGrade(Equip::Tier(tier)); ++grade)
            for (int i = 0; i < 40; ++i, ++states) {
                const bool top = grade == Equip::cfg_getMaxGrade(Equip::Tier(tier));
                const uint32_t step = top ? Equip::cfg_getTierPoints(Equip::Tier(tier))
                                          : Equip::cfg_getGradePoints(Equip::Tier(tier), grade);
                const uint32_t points = step > 0 ? random() % step : 0;
                input += std::to_string(tier) + " " + std::to_string(grade) + " " + std::to_string(points) +
                         " " + std::to_string(random() % 420) + "\n";
            }
    oracle::TempDir dir;
    oracle::writeFile(dir.file("states"), input);
    const oracle::Result model = oracle::run(
        oracle::python() + " " + test_support::sourceDir() +
        "/tests/sources/Features/EquipLogic/Api/money_price_oracle.py " + test_support::sourceDir() +
        "/tests/fixtures/configs/equip_logic/units_equipment.plist < " + dir.file("states"));
    ASSERT_EQ(model.status, 0);

    std::istringstream lines(model.out);
    int tier = 0;
    uint32_t grade = 0, points = 0, value = 0;
    uint64_t money = 0;
    size_t compared = 0;
    while (lines >> tier >> grade >> points >> value >> money) {
        SCOPED_TRACE(std::to_string(tier) + " " + std::to_string(grade) + " " + std::to_string(points) + " " +
                     std::to_string(value));
        EXPECT_EQ(
            EquipLogic::getUpgradeMoneyPrice(Equip::Tier(tier), grade, points, value).getAmount(Type::Money),
            money);
        ++compared;
    }
    EXPECT_EQ(compared, states);
}

TEST_F(EquipLogicTest, RefusedUpgradesChangeNothing) {
    holdNoTokens();
    setOwned(Type::Money, 1000);
    setOwned(kCommonToken, 100);
    game_test::Happenings happenings;
    // Nothing applied gives an empty price.
    EXPECT_FALSE(equips().upgrade(10, {}, {}));

    test_support::logs().expectLog(test_support::checkReport("equipSlot == ei.equip->getSlot()"));
    EXPECT_EQ(equips().calcUpgrade(10, lines({{22, 1}}), {}).tier, Equip::Tier::Num);
    EXPECT_FALSE(equips().upgrade(10, lines({{22, 1}}), {{kCommonToken, 10}}));

    // Lines that would lose or corrupt items.
    const std::string invalid = test_support::checkReport("!\"Invalid upgrade material\"");
    test_support::logs().expectLog(invalid);
    const Materials refused[] = {
        lines({{11, 1}}),                 // the target itself
        lines({{12, 1}}),                 // worn
        lines({{20, 0}}),                 // nothing taken
        lines({{20, 4}}),                 // more than the stack
        lines({{20, 1}, {20, 1}}),        // listed twice
        {{std::make_shared<Equip>(), 1}}, // not in the inventory
    };
    for (const Materials& materials : refused) {
        EXPECT_EQ(equips().calcUpgrade(11, materials, {}).tier, Equip::Tier::Num);
        EXPECT_FALSE(equips().upgrade(11, materials, {{kCommonToken, 10}}));
    }
    // Tokens the player does not hold, an unknown target.
    EXPECT_FALSE(equips().upgrade(10, {}, {{kRareToken, 1}}));
    EXPECT_FALSE(equips().upgrade(999, {}, {{kCommonToken, 10}}));

    EXPECT_TRUE(happenings.log.empty());
    EXPECT_EQ(equip(20)->getCount(), 3u);
    EXPECT_EQ(equip(11)->getGradePoints(), 40u);
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(EquipLogicTest, AnUpgradeSpendsAppliesReturnsAndRecordsInOrder) {
    setOwned(Type::Money, 1000);
    setOwned(kCommonToken, 100);
    game_test::Happenings happenings;
    const Materials materials = lines({{21, 2}, {23, 1}});
    // 20 + 8 + 40 points: the first step (60 at 40 money) and 8 of the next (100 at 50).
    ASSERT_TRUE(equips().upgrade(10, materials, {{kCommonToken, 40}, {kRareToken, 0}}));

    EXPECT_EQ(happenings.log, (std::vector<std::string>{
                                  "spend 1 28 EquipUpgrade",
                                  "spend 8 40 EquipUpgrade",
                                  "add 198 6",
                                  "quest 1 1",
                                  "quest 27 1",
                                  "event 273 10",
                              }));
    EXPECT_EQ(equip(10)->getGrade(), 1u);
    EXPECT_EQ(equip(10)->getGradePoints(), 8u);
    EXPECT_EQ(equip(21), nullptr);
    EXPECT_EQ(equip(23), nullptr);
    EXPECT_TRUE(units_logic::api::areUnitsChanged());
    EXPECT_EQ(takeActions(), (std::vector<std::string>{
                                 "5 1 equipment_id: 10 donor_equipments { equipment_id: 21 count: 2 } "
                                 "donor_equipments { equipment_id: 23 count: 1 } "
                                 "upgrade_resources { resource_type: 9 amount: 40 }",
                             }));
}

TEST_F(EquipLogicTest, ARiseSendsTheTierEventAndClearsTheModification) {
    setOwned(Type::Money, 300);
    setOwned(kCommonToken, 60);
    game_test::Happenings happenings;
    ASSERT_TRUE(equips().upgrade(12, {}, {{kCommonToken, 60}}));
    EXPECT_EQ(happenings.log, (std::vector<std::string>{
                                  "spend 1 300 EquipUpgrade",
                                  "spend 8 60 EquipUpgrade",
                                  "add 198 3",
                                  "event 274 12",
                              }));
    EXPECT_EQ(equip(12)->getTier(), Equip::Tier::Rare);
    EXPECT_EQ(equip(12)->getGrade(), 0u);
    EXPECT_FALSE(equip(12)->isModifiedWithEmblem());
}

TEST_F(EquipLogicTest, TheFillTakesCommonTokensFirstRoundedUp) {
    setOwned(kCommonToken, 7);
    setOwned(kRareToken, 9);
    Materials materials;
    Resources tokens, price;
    // 60 points: 7 common, then 53 in rare tokens of 10.
    EXPECT_TRUE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::Common, 1, materials, tokens, price));
    EXPECT_EQ(game_test::resourcesText(tokens), "8:7 9:6");
    EXPECT_TRUE(materials.empty());
    // Everything listed is priced: 67 points, 24 for the first step and 4 of the next.
    EXPECT_EQ(game_test::resourcesText(price), "1:28");
}

TEST_F(EquipLogicTest, TheFillTakesTheWeakestFreeItemsAndTopsUpListedLines) {
    holdNoTokens();
    Materials materials;
    Resources tokens, price;
    // Powers: 21 (17), 11 (18), 23 (27), 20 (45), 13 (63); 60 points: both of 21, then one of 11.
    EXPECT_TRUE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::Common, 1, materials, tokens, price));
    EXPECT_EQ(linesText(materials), "21x2 11x1");
    EXPECT_TRUE(tokens.isEmpty());

    // A listed line grows to its stack only; new lines follow it.
    materials = lines({{20, 1}, {21, 1}});
    EXPECT_TRUE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::Common, 1, materials, tokens, price));
    EXPECT_EQ(linesText(materials), "20x1 21x2 11x1");

    // Not enough: everything free is listed and the answer is false.
    materials.clear();
    EXPECT_FALSE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::Rare, 1, materials, tokens, price));
    EXPECT_EQ(linesText(materials), "21x2 11x1 23x1 20x3 13x1");
}

TEST_F(EquipLogicTest, TheFillRefusesAnUnreachableTargetAndLeavesTheListsUntouched) {
    setOwned(kCommonToken, 1000);
    Materials materials = lines({{20, 1}});
    Resources tokens{{kCommonToken, 1}};
    Resources price{{Type::Money, 5}};
    // Rare plus is closed to rising; rare has one grade.
    EXPECT_FALSE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::RarePlus, 0, materials, tokens, price));
    EXPECT_FALSE(
        equips().getResourcesAndEquipmentForUpgrade(10, Equip::Tier::Rare, 2, materials, tokens, price));
    EXPECT_FALSE(
        equips().getResourcesAndEquipmentForUpgrade(999, Equip::Tier::Common, 1, materials, tokens, price));
    EXPECT_EQ(linesText(materials), "20x1");
    EXPECT_EQ(game_test::resourcesText(tokens), "8:1");
    EXPECT_EQ(game_test::resourcesText(price), "1:5");
    EXPECT_FALSE(equips().canAffordNextTier(*equip(13)));
}

TEST_F(EquipLogicTest, BrokenConfigsEndTheWalksAndNeverDivideByZero) {
    setOwned(Type::Money, 10000);
    setOwned(kCommonToken, 1000);
    Materials materials;
    Resources tokens, price;

    // A step of 0 points: the fill walks past it, the upgrade walk stops at it.
    installBroken(57, "equip_logic/units_equipment_step_zero");
    test_support::logs().expectLog(test_support::checkReport("gradePoints > 0u"));
    EXPECT_TRUE(
        equips().getResourcesAndEquipmentForUpgrade(11, Equip::Tier::Rare, 0, materials, tokens, price));
    EXPECT_EQ(game_test::resourcesText(tokens), "8:60");
    const EquipLogic::UpgradeResult stopped = equips().calcUpgrade(11, {}, {{kCommonToken, 500}});
    EXPECT_EQ(stopped.grade, 1u);
    EXPECT_EQ(stopped.gradePoints, 40u);
    EXPECT_EQ(game_test::resourcesText(stopped.returnedResources), "9:50");

    // A rise of 0 points closes the next tier.
    installBroken(57, "equip_logic/units_equipment_rise_zero");
    tokens.clear();
    EXPECT_FALSE(
        equips().getResourcesAndEquipmentForUpgrade(12, Equip::Tier::Rare, 0, materials, tokens, price));
    EXPECT_FALSE(equips().canBeUpgraded(*equip(12)));
    EXPECT_TRUE(tokens.isEmpty());

    // A token worth 0 counts as 1.
    installBroken(57, "equip_logic/units_equipment_token_zero");
    EXPECT_EQ(EquipLogic::getUpgradeTokenMultiplier(kRareToken), 1u);
    const EquipLogic::UpgradeResult top = equips().calcUpgrade(13, {}, {{kCommonToken, 3}});
    EXPECT_EQ(game_test::resourcesText(top.returnedResources), "9:3");
}

TEST_F(EquipLogicTest, StoredPointsAtTheStepLeaveAnItemNotUpgradable) {
    equip(11)->setGradePoints(100);
    EXPECT_FALSE(equips().canBeUpgraded(*equip(11)));
    const EquipLogic::UpgradeResult result = equips().calcUpgrade(11, {}, {{kCommonToken, 5}});
    EXPECT_EQ(result.gradePoints, 100u);
    EXPECT_FALSE(result.gradeUpgraded);
    EXPECT_EQ(game_test::resourcesText(result.returnedResources), "8:5");
    EXPECT_TRUE(equips().canBeUpgraded(*equip(10)));
    EXPECT_TRUE(equips().canBeUpgraded(*equip(12)));
    EXPECT_FALSE(equips().canBeUpgraded(*equip(13)));
}

TEST_F(EquipLogicTest, TheNextStepChecksSeeFreeItemsTokensAndMoney) {
    holdNoTokens();
    // One of each free item in uid order: 11 (40) and 13 (50) reach the 60
    // points; all 90 are priced, 24 + 16.
    setOwned(Type::Money, 39);
    EXPECT_FALSE(equips().canUpgradeToNextGrade(*equip(10)));
    setOwned(Type::Money, 40);
    EXPECT_TRUE(equips().canUpgradeToNextGrade(*equip(10)));
    EXPECT_FALSE(equips().canUpgradeToNextGrade(*equip(13)));
    // No free body of its kind: rare tokens, then common ones pay the 100 points.
    setOwned(kRareToken, 5);
    setOwned(kCommonToken, 49);
    EXPECT_FALSE(equips().canUpgradeToNextGrade(*equip(22)));
    setOwned(kCommonToken, 50);
    EXPECT_TRUE(equips().canUpgradeToNextGrade(*equip(22)));
    holdNoTokens();
    EXPECT_TRUE(equips().canAffordNextGrade(*equip(10)));
    EXPECT_FALSE(equips().canAffordNextTier(*equip(10)));

    // The rise of 12 takes 10, 21 twice and 11: 90 points, 300 for the rise
    // and 24 for 30 of rare's first step.
    setOwned(Type::Money, 323);
    EXPECT_FALSE(equips().canAffordNextTier(*equip(12)));
    setOwned(Type::Money, 324);
    EXPECT_TRUE(equips().canAffordNextTier(*equip(12)));
    EXPECT_FALSE(equips().canAffordNextGrade(*equip(12)));
}

TEST_F(EquipLogicTest, AWornItemIsModifiedWithTwoSpendsInOrder) {
    using Error = EquipLogic::ModifyError;
    setOwned(Type::FactionEmblemGermany, 0);
    EXPECT_EQ(equips().getModifyError(10), Error::NotModifiable); // not worn
    EXPECT_EQ(equips().getModifyError(32), Error::NotModifiable); // crude has no price
    test_support::logs().expectLog(test_support::checkReport("!\"Unknown euqipment tier type\""));
    EXPECT_TRUE(
        EquipLogic::getModificationEmblemsPrice(Equip::Tier::Crude, gameAPI::Unit::Faction::Ussr).isEmpty());
    EXPECT_EQ(equips().getModifyError(12), Error::NotModifiable); // already modified
    EXPECT_EQ(equips().getModifyError(30), Error::NotEnoughEmblems);
    setOwned(Type::FactionEmblemGermany, 5);
    EXPECT_EQ(equips().getModifyError(30), Error::NotEnoughMoney);
    setOwned(Type::Money, 200);
    ASSERT_EQ(equips().getModifyError(30), Error::NoErrors);

    // Faction none or random: no emblem, whatever the player holds.
    for (const gameAPI::Unit::Faction faction :
         {gameAPI::Unit::Faction::None, gameAPI::Unit::Faction::Random}) {
        auto piece = std::make_shared<Equip>();
        ASSERT_TRUE(piece->init(gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Weapon,
                                Equip::Tier::Rare, 0, faction, 1002, 40 + static_cast<uint32_t>(faction)));
        ASSERT_TRUE(PlayerProfile::getInventory().addEquip(piece));
        EXPECT_EQ(equips().getModifyError(piece->getUID()), Error::NotEnoughEmblems);
    }

    game_test::Happenings happenings;
    equips().modify(30);
    EXPECT_EQ(happenings.log, (std::vector<std::string>{
                                  "spend 200 5 ModifyEquipmentEmpblems",
                                  "spend 1 200 ModifyEquipmentPrice",
                                  "quest 102 1",
                              }));
    EXPECT_TRUE(equip(30)->isModifiedWithEmblem());
    EXPECT_TRUE(units_logic::api::areUnitsChanged());
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"5 6 equipment_id: 30 faction: 4 emblem_type: 201"}));
    // Once modified, nothing more.
    equips().modify(30);
    EXPECT_EQ(happenings.log.size(), 3u);
}

} // namespace
