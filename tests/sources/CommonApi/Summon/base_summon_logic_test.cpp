// The shared summon logic over a scripted kind: pack counts and prices from
// the kind's prices, the checks, and what each way of summoning spends,
// counts and hands over.
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/summon_context.h"
#include "tests/support/game/summon_logic_double.h"

#include <gtest/gtest.h>

namespace base_summon_logic_test {

using gameAPI::BaseSummonLogic;
using gameAPI::Feature;
using gameAPI::Resources;
using gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
using Pack = BaseSummonLogic::PackSize;

std::string spendOf(Type type, uint64_t amount, const char* reason) {
    return std::to_string(static_cast<int>(type)) + " " + std::to_string(amount) + " " + reason;
}

class SummonLogic : public game_test::SummonContextTest {
protected:
    // Folders: "1" = 100, "10" = 900; gold: "1" = 30, "10" = 250.
    void SetUp() override {
        SummonContextTest::SetUp();
        logic.setPrices("folders", 100, 900);
        logic.setPrices("gold", 30, 250);
        logic.getSummonFree().init(Feature::Type::UnitsLogic);
        logic.getSpecialOffer().init(Feature::Type::UnitsLogic);
        logic.getSummonByPoints().init(Feature::Type::UnitsLogic);
    }
    game_test::ScriptedSummonLogic logic;
};

TEST_F(SummonLogic, APackOfTenShrinksToWhatTheOwnResourcePays) {
    struct Case {
        uint64_t folders;
        uint32_t count;
        uint64_t folderPrice;
        uint64_t goldPrice;
        uint32_t check;
    };
    const Case cases[] = {
        {950, 10, 900, 250, 0},                         // more than the pack's price
        {900, 9, 900, 270, 0},                          // exactly the price: nine singles
        {700, 7, 700, 210, 0},  {150, 10, 900, 250, 1}, // fewer than two singles
        {0, 10, 900, 250, 1},
    };
    for (const Case& c : cases) {
        setOwned(Type::Folders, c.folders);
        EXPECT_EQ(logic.getPackCount(Pack::Ten), c.count) << c.folders;
        EXPECT_EQ(logic.getPrice(true, Pack::Ten), (Resources{{Type::Folders, c.folderPrice}})) << c.folders;
        EXPECT_EQ(logic.getPrice(false, Pack::Ten), (Resources{{Type::Gold, c.goldPrice}})) << c.folders;
        EXPECT_EQ(logic.checkSummon(true, Pack::Ten), c.check) << c.folders;
    }
    EXPECT_EQ(logic.getPackCount(Pack::One), 1u);
    EXPECT_EQ(logic.getPrice(false, Pack::One), (Resources{{Type::Gold, 30}}));
}

TEST_F(SummonLogic, BrokenPricesAndPackSizesAreReported) {
    logs().expectLog(checkReport("!\"Invalid \" \"PackSize\" \" enum value!!!\""));
    EXPECT_EQ(logic.getPackCount(static_cast<Pack>(2)), 0u);
    EXPECT_EQ(logic.getPrice(true, static_cast<Pack>(-1)).size(), 0u);
    EXPECT_EQ(logic.getFactionSummonCount(static_cast<Pack>(5)), 0u);

    logic.setPrices("folders", 0, 900);
    logs().expectLog(checkReport("!\"Fail to \" \"pricePack1 > 0\"\" !!!\""));
    EXPECT_EQ(logic.getPackCount(Pack::Ten), 0u);

    logic.dropPrices();
    logs().expectLog(checkReport("!\"Fail to \" \"pricesElem.isValid()\"\" !!!\""));
    EXPECT_EQ(logic.getPackCount(Pack::Ten), 0u);
    EXPECT_EQ(logic.getPrice(true, Pack::One).size(), 0u);
    EXPECT_EQ(logic.checkSummon(true, Pack::One), 1u);
}

TEST_F(SummonLogic, FactionPacksCountTheFactionResource) {
    struct Case {
        uint64_t owned;
        uint32_t count;
        uint32_t check;
    };
    for (const Case& c : {Case{0, 10, 1}, Case{1, 10, 1}, Case{7, 7, 0}, Case{10, 10, 0}, Case{25, 10, 0}}) {
        setOwned(Type::FactionFolders, c.owned);
        EXPECT_EQ(logic.getFactionSummonCount(Pack::Ten), c.count) << c.owned;
        EXPECT_EQ(logic.getFactionSummonPrice(Pack::Ten), (Resources{{Type::FactionFolders, c.count}}));
        EXPECT_EQ(logic.checkFactionSummon(Pack::Ten), c.check) << c.owned;
    }
    EXPECT_EQ(logic.getFactionSummonCount(Pack::One), 1u);
}

TEST_F(SummonLogic, SummonsSpendCountAndHandOverWithTheirReasons) {
    game_test::SpendRecord record;
    setOwned(Type::Folders, 950);
    setOwned(Type::Gold, 10000);
    setOwned(Type::FactionFolders, 7);

    EXPECT_TRUE(logic.summon(true, Pack::Ten, nullptr));
    EXPECT_TRUE(logic.summon(false, Pack::One, nullptr));
    EXPECT_TRUE(logic.summonFaction(Pack::Ten, nullptr));
    EXPECT_EQ(logic.requests, (std::vector<std::string>{"common resource 10", "common gold 1", "faction 7"}));
    EXPECT_EQ(logic.getSummonByPoints().getPoints(), 18u);
    EXPECT_EQ(owned(Type::Folders), 50u);
    EXPECT_EQ(owned(Type::FactionFolders), 0u);
    EXPECT_EQ(record.spends,
              (std::vector<std::string>{spendOf(Type::Folders, 900, "UnitsSummon"),
                                        spendOf(Type::Gold, 30, "UnitsSummon"),
                                        spendOf(Type::FactionFolders, 7, "UnitsSummonFaction")}));
    // Neither a gold pack of one nor a pack of ten in folders starts the
    // old players' offer.
    EXPECT_FALSE(logic.getSpecialOffer().isActive());
}

TEST_F(SummonLogic, OnlyAGoldPackOfTenStartsTheOldPlayersOffer) {
    game_test::setConfigBool(53, "special_summon_for_oldplayers.units", "is_enabled", true);
    game_test::setConfigString(53, "special_summon_for_oldplayers.units", "duration", "1h");
    game_test::setConfigInt(53, "special_summon_for_oldplayers.units", "entity_count", 20);
    game_test::setConfigInt(53, "special_summon_for_oldplayers.units", "price", 1500);
    logic.getSpecialOffer().init(Feature::Type::UnitsLogic);
    setOwned(Type::Folders, 2000);
    setOwned(Type::Gold, 3000);

    EXPECT_EQ(logic.checkSpecialOfferSummon(), 3u);
    ASSERT_TRUE(logic.summon(true, Pack::Ten, nullptr));
    ASSERT_TRUE(logic.summon(false, Pack::One, nullptr));
    EXPECT_FALSE(logic.getSpecialOffer().isActive());
    ASSERT_TRUE(logic.summon(false, Pack::Ten, nullptr));
    EXPECT_TRUE(logic.getSpecialOffer().isActive());

    game_test::SpendRecord record;
    const uint32_t pointsBefore = logic.getSummonByPoints().getPoints();
    ASSERT_EQ(logic.checkSpecialOfferSummon(), 0u);
    EXPECT_TRUE(logic.summonSpecialOffer(nullptr));
    EXPECT_EQ(record.spends,
              (std::vector<std::string>{spendOf(Type::Gold, 1500, "UnitsSpecialOfferSummon")}));
    EXPECT_EQ(logic.getSummonByPoints().getPoints(), pointsBefore + 20);
    EXPECT_FALSE(logic.getSpecialOffer().isActive());
    EXPECT_EQ(logic.requests.back(), "offer");
    EXPECT_EQ(logic.checkSpecialOfferSummon(), 3u);
    EXPECT_FALSE(logic.summonSpecialOffer(nullptr));
}

TEST_F(SummonLogic, TheSpecialOfferCheckWantsAnOfferFirst) {
    setOwned(Type::Gold, 100000);
    EXPECT_EQ(logic.checkSpecialOfferSummon(), 3u);
    game_test::setConfigBool(53, "special_summon_for_newbies.units", "is_enabled", true);
    game_test::setConfigInt(53, "special_summon_for_newbies.units", "price", 200000);
    logic.getSpecialOffer().init(Feature::Type::UnitsLogic);
    ASSERT_TRUE(logic.getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForNewbies));
    EXPECT_EQ(logic.checkSpecialOfferSummon(), 1u);
    logic.offerCheck = 6;
    setOwned(Type::Gold, 200000);
    EXPECT_EQ(logic.checkSpecialOfferSummon(), 6u);
}

TEST_F(SummonLogic, FreeSummonsUseWhatTheKindAllows) {
    game_test::setConfigInt(66, "", "daily_free_summons", 3);
    logic.getSummonFree().init(Feature::Type::UnitsLogic);
    game_test::SpendRecord record;

    logic.freeCheck = [](uint32_t count) { return count >= 2 ? 2u : 0u; };
    EXPECT_EQ(logic.checkFreeSummon(3), 2u);
    EXPECT_EQ(logic.checkFreeSummon(4), 1u);
    logic.freeCheck = [](uint32_t) { return 2u; };
    EXPECT_FALSE(logic.summonFree(nullptr));
    EXPECT_EQ(logic.getSummonFree().getAvailableCount(), 3u);

    logic.freeCheck = [](uint32_t count) { return count >= 2 ? 2u : 0u; };
    EXPECT_TRUE(logic.summonFree(nullptr));
    EXPECT_EQ(logic.requests, (std::vector<std::string>{"free 1"}));
    EXPECT_EQ(logic.getSummonFree().getAvailableCount(), 2u);
    EXPECT_EQ(logic.getSummonByPoints().getPoints(), 1u);
    EXPECT_TRUE(record.spends.empty());
}

TEST_F(SummonLogic, PointsPayForWholeSummons) {
    game_test::setConfigInt(66, "", "summon_req", 100);
    proto_vantor::Summon state;
    state.set_points(250);
    logic.getSummonByPoints().load(Feature::Type::UnitsLogic, state);

    logic.pointsCheck = 7;
    EXPECT_EQ(logic.checkSummonByPoints(), 7u);
    EXPECT_FALSE(logic.summonByPoints(nullptr));
    logic.pointsCheck = 0;
    EXPECT_TRUE(logic.summonByPoints(nullptr));
    EXPECT_EQ(logic.requests, (std::vector<std::string>{"points 2"}));
    EXPECT_EQ(logic.getSummonByPoints().getPoints(), 50u);
    EXPECT_EQ(logic.checkSummonByPoints(), 1u);
    EXPECT_FALSE(logic.summonByPoints(nullptr));
}

TEST_F(SummonLogic, ARefusedSummonChangesNothing) {
    game_test::SpendRecord record;
    setOwned(Type::Folders, 950);
    setOwned(Type::FactionFolders, 5);
    logic.summonCheck = [](bool, Pack) { return 2u; };
    logic.factionCheck = 4;
    EXPECT_EQ(logic.checkSummon(true, Pack::Ten), 2u);
    EXPECT_FALSE(logic.summon(true, Pack::Ten, nullptr));
    EXPECT_FALSE(logic.summonFaction(Pack::Ten, nullptr));
    EXPECT_FALSE(logic.summon(false, Pack::One, nullptr)); // no gold
    EXPECT_TRUE(logic.requests.empty());
    EXPECT_TRUE(record.spends.empty());
    EXPECT_EQ(logic.getSummonByPoints().getPoints(), 0u);
    EXPECT_EQ(owned(Type::Folders), 950u);
}

TEST_F(SummonLogic, TheCallbackReachesTheKindUntouched) {
    setOwned(Type::Gold, 100);
    int answered = 0;
    ASSERT_TRUE(logic.summon(false, Pack::One, [&](const BaseSummonLogic::ResultInfo& result) {
        answered = static_cast<int>(result.units.size()) + 1;
    }));
    EXPECT_EQ(answered, 0);
    ASSERT_EQ(logic.callbacks.size(), 1u);
    logic.callbacks[0](BaseSummonLogic::ResultInfo{});
    EXPECT_EQ(answered, 1);
}

} // namespace base_summon_logic_test
