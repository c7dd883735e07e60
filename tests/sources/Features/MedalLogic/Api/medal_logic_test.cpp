// The medal feature over the small configs and owner state: where its upgrade
// differs from the equipment's (token keys, tokens given back, events and
// quests, the order of free medals), and what it owns and loads.
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Medal;
using gameAPI::Resources;
using medal_logic::api::MedalLogic;
using Type = gameAPI::resource::Type;
using Materials = MedalLogic::Materials;

constexpr Type kCommonToken = Type::MedalTokenCommon;
constexpr Type kRareToken = Type::MedalTokenRare;

class MedalLogicTest : public game_test::MedalFeatureTest {
protected:
    static Materials lines(std::initializer_list<std::pair<uint32_t, uint32_t>> uidCounts) {
        Materials materials;
        for (const auto& [uid, count] : uidCounts)
            materials.push_back({medal(uid), count});
        return materials;
    }
    static std::string linesText(const Materials& materials) {
        std::string text;
        for (const MedalLogic::MedalForGradeInfo& line : materials)
            text += (text.empty() ? "" : " ") + std::to_string(line.medal->getUID()) + "x" +
                    std::to_string(line.count);
        return text;
    }
};

TEST_F(MedalLogicTest, TheFeatureOwnsItsSummonLogicAndJournalAndLoadsBoth) {
    ASSERT_NE(MedalLogic::get(), nullptr);
    EXPECT_EQ(medal_logic::api::getMedalSummonLogic(), &medals().getSummonLogic());
    EXPECT_EQ(medal_logic::api::getMedalJournal(), &medals().getJournal());
    EXPECT_TRUE(medals().getSummonLogic().getSummonFree().isInited());
    EXPECT_TRUE(medals().getJournal().isOpened(Medal::Type(7)));
    EXPECT_TRUE(medals().getJournal().isCollected(Medal::Type(7)));
    EXPECT_FALSE(medals().getJournal().getReward().isEmpty());
}

TEST_F(MedalLogicTest, TokenWorthsAreReadByResourceNameAndNeverBelowOne) {
    EXPECT_EQ(MedalLogic::getUpgradeTokenMultiplier(kCommonToken), 1u);
    EXPECT_EQ(MedalLogic::getUpgradeTokenMultiplier(kRareToken), 10u);
    EXPECT_EQ(MedalLogic::getUpgradeTokenMultiplier(Type::Gold), 1u);

    test_support::logs().expectLog(test_support::checkReport("elem.isValid()"));
    game_test::configDict(62, "upgrade_token_multipliers").removeElem("medal_token_rare");
    EXPECT_EQ(MedalLogic::getUpgradeTokenMultiplier(kRareToken), 1u);

    test_support::logs().expectLog(test_support::checkReport("gradePoints > 0u"));
    installBroken(62, "medal_logic/units_medals_token_zero");
    EXPECT_EQ(MedalLogic::getUpgradeTokenMultiplier(kRareToken), 1u);
    // Unabsorbed points then come back against a worth of 1, not a division by 0.
    const MedalLogic::UpgradeResult top = medals().calcUpgrade(64, lines({{62, 1}}), {});
    EXPECT_EQ(game_test::resourcesText(top.returnedResources), "155:4 154:0");
}

TEST_F(MedalLogicTest, BothTokenKindsAreReturnedAndOnlyTheNonZeroOneReachesThePlayer) {
    holdNoTokens();
    setOwned(Type::Money, 10);
    // A medal worth 14 into a step of 10 points at 10 money.
    const MedalLogic::UpgradeResult result = medals().calcUpgrade(64, lines({{62, 1}}), {});
    EXPECT_EQ(game_test::resourcesText(result.price), "1:10");
    EXPECT_EQ(game_test::resourcesText(result.returnedResources), "155:0 154:4");

    ASSERT_TRUE(medals().upgrade(64, lines({{62, 1}}), {}));
    EXPECT_EQ(owned(kCommonToken), 4u);
    EXPECT_EQ(owned(kRareToken), 0u);
    EXPECT_EQ(medal(62)->getCount(), 1u);
    EXPECT_EQ(medal(64)->getGrade(), 1u);
}

TEST_F(MedalLogicTest, ARiseThenAGradeStepSendTheirEventsAndQuestsInOrder) {
    setOwned(Type::Money, 110);
    setOwned(kCommonToken, 60);
    game_test::Happenings happenings;
    // Rise 50 at 100 money, then a step of 10 at 10.
    ASSERT_TRUE(medals().upgrade(63, {}, {{kCommonToken, 60}, {kRareToken, 0}}));
    EXPECT_EQ(happenings.log, (std::vector<std::string>{
                                  "spend 1 110 MedalUpgrade",
                                  "quest 52 110",
                                  "spend 154 60 MedalUpgrade",
                                  "event 200 63",
                                  "quest 148 1",
                                  "event 199 63",
                                  "quest 104 1",
                              }));
    EXPECT_EQ(medal(63)->getTier(), Medal::Tier::RarePlus);
    EXPECT_EQ(medal(63)->getGrade(), 1u);
    EXPECT_TRUE(units_logic::api::areUnitsChanged());
    EXPECT_EQ(takeActions(), (std::vector<std::string>{
                                 "12 3 medal_id: 63 upgrade_resources { resource_type: 155 amount: 60 }"}));
}

TEST_F(MedalLogicTest, MaterialsOfAnotherTypeOrUnusableLinesAreRefused) {
    setOwned(Type::Money, 1000);
    test_support::logs().expectLog(test_support::checkReport("medalType == mi.medal->getType()"));
    EXPECT_EQ(medals().calcUpgrade(60, lines({{65, 1}}), {}).tier, Medal::Tier::Num);
    EXPECT_FALSE(medals().upgrade(60, lines({{65, 1}}), {}));
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid upgrade material\""));
    EXPECT_FALSE(medals().upgrade(60, lines({{66, 1}}), {})); // worn
    EXPECT_FALSE(medals().upgrade(60, lines({{62, 3}}), {})); // above its stack
    EXPECT_EQ(medal(65)->getCount(), 1u);
    EXPECT_EQ(medal(62)->getCount(), 2u);
    EXPECT_EQ(owned(Type::Money), 1000u);
}

TEST_F(MedalLogicTest, TheFillTakesTheLowestWorthFirstThenTheLowerTier) {
    holdNoTokens();
    Materials materials;
    Resources tokens, price;
    // 100 points: 62 and 61 are both worth 14 (common before rare), then 63 (60), 64 (70).
    EXPECT_TRUE(
        medals().getResourcesAndMedalsForUpgrade(60, Medal::Tier::Common, 2, materials, tokens, price));
    EXPECT_EQ(linesText(materials), "62x2 61x1 63x1");
    // Everything listed is priced: 50 for the step, and 2 / 60 x 300 of the
    // rise lies just above 10.
    EXPECT_EQ(game_test::resourcesText(price), "1:61");

    // Tokens first: common, then rare rounded up.
    setOwned(kCommonToken, 5);
    setOwned(kRareToken, 20);
    materials.clear();
    tokens.clear();
    EXPECT_TRUE(
        medals().getResourcesAndMedalsForUpgrade(60, Medal::Tier::Common, 2, materials, tokens, price));
    EXPECT_EQ(game_test::resourcesText(tokens), "154:5 155:10");
    EXPECT_TRUE(materials.empty());

    // Epic is closed to rising: nothing changes.
    EXPECT_FALSE(
        medals().getResourcesAndMedalsForUpgrade(64, Medal::Tier::Epic, 0, materials, tokens, price));
    EXPECT_EQ(game_test::resourcesText(tokens), "154:5 155:10");
    EXPECT_FALSE(medals().canAffordNextTier(*medal(64)));
}

TEST_F(MedalLogicTest, TheNextStepChecks) {
    EXPECT_TRUE(medals().canBeUpgraded(*medal(63)));
    EXPECT_TRUE(medals().canBeUpgraded(*medal(64)));
    medal(64)->setGrade(1);
    EXPECT_FALSE(medals().canBeUpgraded(*medal(64)));

    // 63 rises on both of 62, 61 and 60 (62 points): 100 for the rise, 10 for
    // the next step.
    EXPECT_FALSE(medals().canAffordNextTier(*medal(63)));
    setOwned(Type::Money, 1000);
    EXPECT_TRUE(medals().canAffordNextTier(*medal(63)));
    EXPECT_FALSE(medals().canAffordNextGrade(*medal(63)));
    EXPECT_TRUE(medals().canAffordNextGrade(*medal(60)));
}

} // namespace
