// The medal summon logic's own checks and purchases: random medal sets,
// medals bought with a set, the tier a set stands for, and summon points
// refused before any are spent.
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"

namespace {

using gameAPI::Medal;
using medal_logic::api::MedalSummonLogic;
using Type = gameAPI::resource::Type;

class MedalSummonTest : public game_test::MedalFeatureTest {
protected:
    static MedalSummonLogic& summons() { return *medal_logic::api::getMedalSummonLogic(); }
};

TEST_F(MedalSummonTest, RandomSetsAreCheckedForKindCountAndHolding) {
    using test_support::checkReport;
    setOwned(Type::CommonRandomMedalSet, 1000);
    test_support::logs().expectLog(checkReport("!\"count\" \" less than \" \"1\""));
    test_support::logs().expectLog(checkReport("!\"count\" \" greater than \" \"1000\""));
    test_support::logs().expectLog(checkReport("!\"Fail to \" \"resource::isRandomMedalSet(type)\"\" !!!\""));
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 0), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 1001), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonMedalSet, 1), 3u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::CommonRandomMedalSet, 1000), 0u);
    EXPECT_EQ(summons().checkSummonFromRandomSet(Type::AscendedPlusRandomMedalSet, 1), 1u);

    game_test::Happenings happenings;
    EXPECT_FALSE(summons().summonFromRandomSet(Type::CommonRandomMedalSet, 1001, nullptr));
    EXPECT_FALSE(summons().summonFromRandomSet(Type::AscendedPlusRandomMedalSet, 1, nullptr));
    EXPECT_TRUE(happenings.log.empty());
}

TEST_F(MedalSummonTest, AMedalBoughtWithASetEntersAtOnce) {
    using test_support::checkReport;
    test_support::logs().expectLog(checkReport("!\"Unhandled medal tier type!\""));
    test_support::logs().expectLog(checkReport("!\"Invalid \" \"Medal::Tier\" \" enum value!!!\""));
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier(11)), 3u);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier(109)), 3u);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier::Num), 3u);
    EXPECT_EQ(summons().checkSummonSet(Medal::Tier::Epic), 1u);

    setOwned(Type::EpicMedalSet, 2);
    game_test::Happenings happenings;
    // A type of 24 would enter the inventory as no medal.
    test_support::logs().expectLog(checkReport("!\"Invalid \" \"Medal::Type\" \" enum value!!!\""));
    EXPECT_FALSE(summons().summonSet(Medal::Type::Num, Medal::Tier::Epic));
    ASSERT_TRUE(summons().summonSet(Medal::Type(3), Medal::Tier::Epic));
    EXPECT_EQ(happenings.log,
              (std::vector<std::string>{"spend 190 1 MedalSummonSet", "quest 149 1", "event 245"}));
    const auto bought =
        PlayerProfile::getInventory().findMedalStack(Medal::Info(Medal::Type(3), Medal::Tier::Epic, 0, 0));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->getGrade(), 0u);
    EXPECT_EQ(medal_logic::api::getMedalJournal()->takeNewOpened(), (std::vector<uint32_t>{3}));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"12 5 resource_type: 191 medal_type: 4"}));
}

TEST_F(MedalSummonTest, EverySetResourceNamesItsTier) {
    const std::pair<Type, Medal::Tier> table[] = {
        {Type::MedalTokenCommon, Medal::Tier::Common},
        {Type::MedalTokenRare, Medal::Tier::Rare},
        {Type::CommonRandomMedalSet, Medal::Tier::Common},
        {Type::HeroicPlusRandomMedalSet, Medal::Tier::HeroicPlus},
        {Type::AscendedRandomMedalSet, Medal::Tier::Ascended},
        {Type::AscendedPlusRandomMedalSet, Medal::Tier::AscendedPlus},
        {Type::CommonMedalSet, Medal::Tier::Common},
        {Type::EpicMedalSet, Medal::Tier::Epic},
        {Type::AscendedPlusMedalSet, Medal::Tier::AscendedPlus},
    };
    for (const auto& [resource, tier] : table)
        EXPECT_EQ(medal_logic::api::getMedalSetTier(resource), tier) << static_cast<int>(resource);

    test_support::logs().expectLog(test_support::checkReport("!\"Unhandled medal set type!\""));
    EXPECT_EQ(medal_logic::api::getMedalSetTier(Type::FactionEmblemGermany), Medal::Tier::Num);
    EXPECT_TRUE(test_support::logs().contains("Value: '200'"));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"gameAPI::resource::Type\" \" enum value!!!\""));
    EXPECT_EQ(medal_logic::api::getMedalSetTier(Type::Num), Medal::Tier::Num);
}

TEST_F(MedalSummonTest, SummonPointsAreRefusedBeforeAnyAreSpent) {
    // Whatever the points, the medals' own check refuses.
    struct Probe : MedalSummonLogic {
        using MedalSummonLogic::_checkSummonByPoints;
    };
    EXPECT_EQ(Probe()._checkSummonByPoints(), MedalSummonLogic::kCheckNotOffered);

    gameAPI::SummonByPoints& points = summons().getSummonByPoints();
    points.addPoints(1000000);
    const uint32_t before = points.getPoints();
    EXPECT_NE(summons().checkSummonByPoints(), 0u);
    EXPECT_FALSE(summons().summonByPoints(nullptr));
    EXPECT_EQ(points.getPoints(), before);
}

} // namespace
