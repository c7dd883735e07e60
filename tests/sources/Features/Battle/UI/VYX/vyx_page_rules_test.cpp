// The VYX battle page's page-free rules against tables: the pre-fight
// advertising switch, the hint schedule, the wave text, the camera range, the
// energy panel, the video's energy, the enemy power, the inventory
// parameter of the units button, the defeat video's bonus and the new unit
// roll's stop and speed.
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

namespace vyx_page_rules_test {
namespace {

namespace rules = battle::ui::vyx_rules;
using Type = gameAPI::Feature::Type;

TEST(VYXPageRules, PreFightAdsNeedTheSwitchTheVYXModeAndPayersAllowedForABuyer) {
    struct Case {
        bool buyer, forPayers, enabled;
        int gameplay;
        bool expected;
    };
    const Case cases[] = {
        {false, false, true, 3, true},  {false, true, true, 3, true},   {true, true, true, 3, true},
        {true, false, true, 3, false},  {false, true, false, 3, false}, {true, true, false, 3, false},
        {false, true, true, 0, false},  {false, true, true, 2, false},  {true, true, true, 1, false},
        {false, false, false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::isPreFightAdsEnabled(c.buyer, c.forPayers, c.enabled, c.gameplay), c.expected)
            << c.buyer << c.forPayers << c.enabled << " gameplay " << c.gameplay;
}

TEST(VYXPageRules, HintsOneAndTwoShowAnywhereZeroOnlyInTheFirstCountrysFourthMission) {
    struct Case {
        int hint;
        uint32_t country;
        int32_t mission;
        bool due;
    };
    const Case cases[] = {
        {1, 0, 0, true},  {2, 5, 9, true},  {1, 3, 3, true},   {0, 0, 3, true},  {0, 0, 2, false},
        {0, 1, 3, false}, {0, 0, 4, false}, {3, 0, 3, false},  {4, 0, 3, false}, {-1, 0, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::isBattleHintDue(c.hint, c.country, c.mission), c.due)
            << "hint " << c.hint << " country " << c.country << " mission " << c.mission;
}

TEST(VYXPageRules, WaveNumbersHaveThreeDigits) {
    EXPECT_STREQ(rules::waveText(0).data(), "Wave 000");
    EXPECT_STREQ(rules::waveText(7).data(), "Wave 007");
    EXPECT_STREQ(rules::waveText(42).data(), "Wave 042");
    EXPECT_STREQ(rules::waveText(123).data(), "Wave 123");
    EXPECT_STREQ(rules::waveText(1000).data(), "Wave 1000");
}

TEST(VYXPageRules, TheWaveBarFillsWithTheSentShareAndStaysEmptyWithoutATotal) {
    struct Case {
        unsigned left, total;
        float fill;
    };
    for (const Case& c : {Case{0, 0, 0.0f}, Case{5, 0, 0.0f}, Case{4, 4, 0.0f}, Case{1, 4, 0.75f},
                          Case{0, 4, 1.0f}, Case{9, 4, 0.0f}})
        EXPECT_FLOAT_EQ(rules::waveBarFill(c.left, c.total), c.fill) << c.left << "/" << c.total;
}

TEST(VYXPageRules, ThePlainSpeedButtonsFourTimesStepNeedsAPayerOrEnoughTriedVideos) {
    struct Case {
        bool buyer;
        unsigned tried;
        int64_t needed;
        bool allowed;
    };
    for (const Case& c :
         {Case{false, 0, 1, true}, Case{false, 1, 3, false}, Case{false, 2, 3, true}, Case{true, 0, 5, true},
          Case{false, 0, 0, true}, Case{false, UINT32_MAX, INT64_MAX, false}})
        EXPECT_EQ(rules::isPlainSpeedUp4xAllowed(c.buyer, c.tried, c.needed), c.allowed)
            << c.buyer << " " << c.tried << " " << c.needed;
}

TEST(VYXPageRules, TheCameraStaysWithinItsRangeWhichNeverTurnsNegative) {
    // (4200 + 400) / 2 × 1 − 512 = 1788.
    const float limit = rules::cameraLimit(4200.0f, 1.0f, 1024.0f);
    EXPECT_FLOAT_EQ(limit, 1788.0f);
    EXPECT_FLOAT_EQ(rules::clampCamera(-10000.0f, limit), -1788.0f);
    EXPECT_FLOAT_EQ(rules::clampCamera(10000.0f, limit), 1788.0f);
    EXPECT_FLOAT_EQ(rules::clampCamera(35.0f, limit), 35.0f);
    // A screen wider than the field does not scroll at all.
    const float none = rules::cameraLimit(200.0f, 1.0f, 2048.0f);
    EXPECT_FLOAT_EQ(none, 0.0f);
    EXPECT_FLOAT_EQ(rules::clampCamera(-50.0f, none), 0.0f);
    EXPECT_FLOAT_EQ(rules::clampCamera(50.0f, none), 0.0f);
}

TEST(VYXPageRules, TheEnergyPanelShowsTheWholeEnergyAndTheFractionAsTheBar) {
    const rules::EnergyShown shown = rules::energyShown(12.6f);
    EXPECT_EQ(shown.whole, 12);
    EXPECT_NEAR(shown.barPercent, 60.0f, 0.01f);
    EXPECT_EQ(rules::energyShown(30.0f).whole, 30);
    EXPECT_FLOAT_EQ(rules::energyShown(30.0f).barPercent, 0.0f);
    EXPECT_EQ(rules::energyShown(0.0f).whole, 0);
}

TEST(VYXPageRules, VideoEnergyAndEnemyPowerConvertSaturating) {
    EXPECT_EQ(rules::videoEnergy(1.0f, 12.2f), 13u);
    EXPECT_EQ(rules::videoEnergy(2.0f, 5.0f), 10u);
    EXPECT_EQ(rules::videoEnergy(-1.0f, 5.0f), 0u);
    EXPECT_EQ(rules::videoEnergy(std::numeric_limits<float>::quiet_NaN(), 5.0f), 0u);
    EXPECT_EQ(rules::videoEnergy(1e30f, 1e10f), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(rules::enemyPower(1000, 1.25f), 1250u);
    EXPECT_EQ(rules::enemyPower(999, 0.5f), 499u);
    EXPECT_EQ(rules::enemyPower(1000, -2.0f), 0u);
    EXPECT_EQ(rules::enemyPower(4000000000u, 4.0f), std::numeric_limits<uint32_t>::max());
}

TEST(VYXPageRules, TheUnitsButtonOpensTheInventoryByTheBattlesFeature) {
    struct Case {
        Type type;
        rules::InventoryParam expected;
    };
    const Case cases[] = {
        {Type::Campaign, {0, 0, 6, 0}},
        {Type::TutorialLogic, {0, 0, 6, 0}},
        {Type::CampaignFaction, {0, 1, 2, 17}},
        {Type::RatingArena, {0, 2, 0, 0}},
        {Type::Num, {0, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        const rules::InventoryParam got = rules::inventoryParam(c.type, 2, 17);
        EXPECT_EQ(std::tie(got.tab, got.closeMode, got.first, got.second),
                  std::tie(c.expected.tab, c.expected.closeMode, c.expected.first, c.expected.second))
            << int(c.type);
    }
}

TEST(VYXPageRules, TheDefeatBonusIsRoundedUpToFivesAndAbove100ToTens) {
    struct Case {
        float factor;
        int32_t minimum;
        uint32_t gears, bonus;
    };
    const Case cases[] = {
        {1.0f, 1, 7, 10},
        {1.0f, 1, 100, 100},
        {1.0f, 1, 101, 110},
        {0.5f, 1, 3, 5},
        {0.0f, 1, 3, 5},
        {1.0f, 1, 5, 5},
        {2.0f, 1, 60, 120},
        {1.0f, 30, 3, 30},
        {1.0f, -7, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1, 9, 5},
        {1e30f, 1, 9, 4294967290u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::defeatVideoBonus(c.factor, c.minimum, c.gears), c.bonus)
            << c.factor << " " << c.minimum << " " << c.gears;
}

TEST(VYXPageRules, TheRollStopsAfterTheItemsOfItsSecondsAndSlowsForItsLastPoints) {
    EXPECT_EQ(rules::rollStopIndex(3), 23);
    EXPECT_EQ(rules::rollStopIndex(60), 473);
    EXPECT_EQ(rules::rollStopIndex(0), 0);
    EXPECT_EQ(rules::rollStopIndex(UINT32_MAX), rules::kRollMaxStopIndex) << "64 bits, capped";
    EXPECT_FLOAT_EQ(rules::rollStopPos(23, 600.0f), 23.5f * 190.0f - 300.0f);

    bool slowing = false;
    EXPECT_EQ(rules::rollSpeed(1330.0f, slowing), 1500.0f);
    EXPECT_FALSE(slowing);
    EXPECT_FLOAT_EQ(rules::rollSpeed(1330.0f / 4.0f, slowing), 750.0f);
    EXPECT_TRUE(slowing);
    EXPECT_EQ(rules::rollSpeed(1.0f, slowing), 100.0f) << "never under 100";
    EXPECT_EQ(rules::rollSpeed(-50.0f, slowing), 100.0f) << "no NaN past the stop";
}

} // namespace
} // namespace vyx_page_rules_test
