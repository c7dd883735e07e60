// Parameter researches: loading the owner's and another player's sets,
// levels, prices and available levels from the researches config, and the
// available levels the player has seen, kept in the player save.
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace parameter_research_test {

using gameAPI::ParameterResearch;
using gameAPI::ParameterResearches;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using A = Unit::Attribute;
using T = Unit::Type;
using F = Unit::Faction;
using Info = ParameterResearch::Info;

constexpr Info kGermanTankArmor{A::Armor, T::Tank, F::Germany};
constexpr Info kGermanInfantryHp{A::Hp, T::Infantry, F::Germany};

class Researches : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        game_test::installUnitConfigs();
    }
};

ParameterResearches::Messages listed(std::initializer_list<std::pair<Info, uint32_t>> researches) {
    ParameterResearches::Messages messages;
    for (const auto& [info, level] : researches) {
        auto* message = messages.Add();
        message->mutable_key()->set_parameter(Unit::attributeToProto(info.attribute));
        message->mutable_key()->set_unit_class(Unit::typeToProto(info.type));
        message->mutable_key()->set_faction(Unit::factionToProto(info.faction));
        message->set_level(level);
    }
    return messages;
}

std::vector<uint32_t> codesOf(const std::vector<ParameterResearch>& researches) {
    std::vector<uint32_t> codes;
    for (const ParameterResearch& research : researches)
        codes.push_back(ParameterResearches::makeCode(research.getInfo()));
    return codes;
}

// From the owner enter: the listed levels stay, a research without a
// parameter is skipped, and every other research of the config is added at
// level 0, all sorted by faction, type, attribute.
TEST_F(Researches, TheOwnersSetHoldsEveryResearchOfTheConfig) {
    const auto enter = game_test::edgeOwnerFixture("enter_researches.textproto");
    const std::string badAttribute = checkReport("!\"Invalid \" \"Attribute\" \" enum value!!!\"");
    const std::string badResearch = checkReport("!\"Invalid \" \"Unit::Attribute\" \" enum value!!!\"");
    for (const std::string& report : {badAttribute, badResearch, checkReport("res")})
        logs().expectLog(report);
    ParameterResearches owner;
    ASSERT_TRUE(owner.loadOwner(enter));
    EXPECT_EQ(logs().count(checkReport("res")), 1u);
    EXPECT_TRUE(logs().contains("value '28'"));
    const std::vector<uint32_t> expected = {0, 100, 101, 103, 106, 1208, 3000, 3101, 3103};
    EXPECT_EQ(codesOf(owner.getAll()), expected);
    EXPECT_EQ(owner.get(kGermanTankArmor).getLevel(), 4u);
    EXPECT_EQ(owner.get(kGermanTankArmor).getGain(), 40);
    EXPECT_EQ(owner.get({A::Hp, T::Tank, F::Ussr}).getGain(), 120);
    EXPECT_EQ(owner.get(kGermanInfantryHp).getLevel(), 0u);

    ParameterResearches empty;
    ASSERT_TRUE(empty.load({}, false));
    EXPECT_EQ(empty.getAll().size(), expected.size());
    for (const ParameterResearch& research : empty.getAll())
        EXPECT_EQ(research.getLevel(), 0u);
}

// Another player's set holds only what the server listed.
TEST_F(Researches, AnotherPlayersSetHoldsOnlyTheListed) {
    ParameterResearches alien;
    ASSERT_TRUE(alien.load({}, true));
    EXPECT_TRUE(alien.getAll().empty());
    const ParameterResearch& missing = alien.get(kGermanTankArmor);
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.getLevel(), 0u);
    EXPECT_EQ(missing.getGain(), 0);

    ASSERT_TRUE(alien.load(listed({{kGermanTankArmor, 3}}), true));
    EXPECT_EQ(codesOf(alien.getAll()), std::vector<uint32_t>{3103});
    EXPECT_EQ(alien.get(kGermanTankArmor).getGain(), 30);
    EXPECT_EQ(codesOf(alien.getForUnit(Unit::Name::Panther)), std::vector<uint32_t>{3103});
    EXPECT_TRUE(alien.getForUnit(Unit::Name::T34).empty());
}

TEST_F(Researches, InvalidKeysAndFactionsWithoutAResearch) {
    ParameterResearch research;
    EXPECT_TRUE(research.init(A::Hp, T::Tank, F::Random)) << "random loads";
    EXPECT_FALSE(research.isValid()) << "but is no research";
    const std::string badType = checkReport("!\"Invalid \" \"Unit::Type\" \" enum value!!!\"");
    logs().expectLog(badType);
    EXPECT_FALSE(research.init(A::Hp, T::Num, F::Ussr));
    EXPECT_EQ(logs().count(badType), 1u);
}

// 11 entries: the maximum is 10, where an upgrade stays.
TEST_F(Researches, UpgradeStopsAtTheConfigsMaximum) {
    EXPECT_EQ(ParameterResearch::cfg_getMaxLevel(kGermanTankArmor), 10u);
    ParameterResearches set;
    ASSERT_TRUE(set.load(listed({{kGermanTankArmor, 9}}), true));
    ParameterResearch research = set.get(kGermanTankArmor);
    research.upgrade();
    EXPECT_EQ(research.getLevel(), 10u);
    const std::string atMax = checkReport("mLevel < cfg_getMaxLevel(mInfo)");
    logs().expectLog(atMax);
    research.upgrade();
    EXPECT_EQ(research.getLevel(), 10u);
    EXPECT_EQ(logs().count(atMax), 1u);

    const std::string missing = checkReport("elem.isValid()");
    logs().expectLog(missing);
    EXPECT_EQ(ParameterResearch::cfg_getMaxLevel({A::Dodge, T::Tank, F::America}), 0u);
    EXPECT_EQ(ParameterResearch::cfg_getMaxAvailableLevel({A::Dodge, T::Tank, F::America}, 9), 0u);
    EXPECT_EQ(logs().count(missing), 2u);
}

// Levels 1..5 need research center levels 1, 1, 2, 3, 5.
TEST_F(Researches, AvailableLevelsFollowTheResearchCenter) {
    const struct {
        uint32_t center;
        uint32_t available;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {4, 4}, {5, 5}, {999, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ParameterResearch::cfg_getMaxAvailableLevel(kGermanInfantryHp, c.center), c.available)
            << c.center;
    EXPECT_EQ(ParameterResearch::cfg_getRequiredResearchCenterLevel(kGermanInfantryHp, 5), 5u);
    EXPECT_EQ(ParameterResearch::cfg_getRequiredResearchCenterLevel(kGermanInfantryHp, 0), 0u);
    EXPECT_EQ(ParameterResearch::cfg_getGain(kGermanInfantryHp, 3), 12);
    EXPECT_EQ(ParameterResearch::cfg_getGain(kGermanInfantryHp, 6), 0) << "past the last level";

    ParameterResearches set;
    ASSERT_TRUE(set.load({}, false));
    EXPECT_EQ(codesOf(set.getUnlockedAt(5)), std::vector<uint32_t>{3000});
    EXPECT_EQ(codesOf(set.getUnlockedAt(1)), (std::vector<uint32_t>{3000, 3103}));
}

// Faction blueprints become the research faction's rare blueprint.
TEST_F(Researches, PricesTurnFactionBlueprintsIntoTheResearchFactions) {
    using gameAPI::resource::Type;
    const gameAPI::Resources price = ParameterResearch::cfg_getPrice(kGermanTankArmor, 1, false);
    const gameAPI::Resources expected{{Type::BlueprintRareGermany, 5}, {Type::Gold, 100}};
    EXPECT_EQ(price.getAmount(Type::BlueprintRareGermany), 5u);
    EXPECT_EQ(price.getAmount(Type::Gold), 100u);
    EXPECT_EQ(price.size(), expected.size());
    const gameAPI::Resources blueprints = ParameterResearch::cfg_getPrice(kGermanTankArmor, 1, true);
    EXPECT_EQ(blueprints.size(), 1u);
    EXPECT_EQ(blueprints.getAmount(Type::BlueprintRareGermany), 5u);
    EXPECT_TRUE(ParameterResearch::cfg_getPrice(kGermanTankArmor, 0, false).isEmpty())
        << "level 0 has no price";
}

TEST(ResearchCodes, CodesAndSaveKeys) {
    EXPECT_EQ(ParameterResearches::makeCode(kGermanTankArmor), 3103u);
    EXPECT_EQ(ParameterResearches::fromCode(3103), kGermanTankArmor);
    EXPECT_STREQ(ParameterResearches::makeSavedKey(kGermanTankArmor).data(),
                 "germany.tank.armor.available_level");
    EXPECT_EQ(ParameterResearches::fromCode(2208), (Info{A::Accuracy, T::Artillery, F::UnitedKingdom}));
}

TEST_F(Researches, ProgressAndMinimumLevel) {
    ParameterResearches set;
    ASSERT_TRUE(set.load(listed({{kGermanTankArmor, 3},
                                 {kGermanInfantryHp, 4},
                                 {{A::Dps, T::Tank, F::Germany}, 5},
                                 {{A::DpsSecondary, T::Tank, F::Germany}, 40}}),
                         true));
    EXPECT_EQ(set.getMinLevel(F::Germany), 3u) << "floor(0.8 * 4), dps_secondary aside";
    EXPECT_EQ(set.getCountAtLevel(4), 2u);
    const std::string none = checkReport("num > 0");
    logs().expectLog(none);
    EXPECT_EQ(set.getMinLevel(F::Ussr), 0u);
    EXPECT_EQ(logs().count(none), 1u);

    ParameterResearches fresh;
    ASSERT_TRUE(fresh.load({}, false));
    EXPECT_EQ(fresh.getProgress(F::Germany), 0.0f);
    ParameterResearches full;
    ASSERT_TRUE(full.load(
        listed({{kGermanTankArmor, 10}, {kGermanInfantryHp, 5}, {{A::Dps, T::Tank, F::Germany}, 1}}), false));
    EXPECT_EQ(full.getProgress(F::Germany), 1.0f);
    EXPECT_EQ(full.getProgress(F::America), 0.0f);
}

// Seen levels live in the player save: a new set (the next owner enter) reads
// them back, and a higher research center brings new levels.
class SeenLevels : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        gameAPI::context::_createFeatures();
        game_test::installUnitConfigs();
    }
};

TEST_F(SeenLevels, MarkedLevelsStaySeenUntilTheCenterRises) {
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setMaxBuildingLevel(9, 2);
    // The fixture config lacks most of the shown researches.
    logs().expectLog(checkReport("elem.isValid()"));
    ParameterResearches researches;
    ASSERT_TRUE(researches.load({}, false));
    EXPECT_TRUE(researches.hasNewAvailableLevels(F::Num, A::Num, T::Num));
    EXPECT_TRUE(researches.hasNewAvailableLevels(F::Germany, A::Num, T::Num));
    EXPECT_FALSE(researches.hasNewAvailableLevels(F::Ussr, A::Num, T::Num)) << "no ussr level needs a center";

    researches.markAllAvailableLevelsSeen(F::Germany);
    EXPECT_FALSE(researches.hasNewAvailableLevels(F::Germany, A::Num, T::Num));
    EXPECT_FALSE(researches.hasNewAvailableLevels(F::Num, A::Num, T::Num));
    EXPECT_EQ(gameAPI::context::getPlayerSave()
                  ->getElement("germany.tank.armor.available_level", "researches_")
                  .getInt(-1),
              10);
    EXPECT_EQ(gameAPI::context::getPlayerSave()
                  ->getElement("germany.infantry.hp.available_level", "researches_")
                  .getInt(-1),
              3);

    ParameterResearches reloaded;
    ASSERT_TRUE(reloaded.load({}, false));
    EXPECT_FALSE(reloaded.hasNewAvailableLevels(F::Germany, A::Num, T::Num)) << "read back from the save";

    base->setMaxBuildingLevel(9, 3);
    EXPECT_TRUE(reloaded.hasNewAvailableLevels(F::Germany, A::Hp, T::Infantry));
    EXPECT_FALSE(reloaded.hasNewAvailableLevels(F::Germany, A::Armor, T::Tank));
}

} // namespace parameter_research_test
