// Levelling commanders up and resetting them: the checks in their order, the
// affordable levels, the prices and refunds of "upgrade_info" (L
// commander_exp and 100 money for level L, entries up to level 11), and the order of
// effects of a level-up and of a reset.
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace commanders_test {
namespace {

using LevelUp = api::CommanderLevelUpLogic::ResultCode;

class CommanderLevelUpTest : public CommandersTest {
protected:
    api::CommanderLevelUpLogic& logic() { return *api::getCommanderLevelUpLogic(); }
};

struct LevelUpCase {
    const char* name;
    uint32_t uid;
    uint32_t levels;
    // Empty: no war base feature.
    std::optional<uint32_t> academyLevel;
    uint64_t money;
    LevelUp check;
    LevelUp can;
    uint32_t affordable;
};

TEST_F(CommanderLevelUpTest, ChecksAndAffordableLevelsTable) {
    const LevelUpCase cases[] = {
        {"level 99 of 100 asked 2, whatever the academy allows", 306, 2, 5, 100000, LevelUp::MaxLevelReached,
         LevelUp::MaxLevelReached, 0},
        {"no war base: no academy limit, nothing affordable", 301, 1, std::nullopt, 100000, LevelUp::Ok,
         LevelUp::Ok, 0},
        {"no academy built", 301, 1, 0, 100000, LevelUp::AcademyLevelTooLow, LevelUp::AcademyLevelTooLow, 0},
        {"above the academy's level 20", 301, 16, 1, 100000, LevelUp::AcademyLevelTooLow,
         LevelUp::AcademyLevelTooLow, 6},
        {"locked: checked as any other, nothing affordable", 303, 1, 3, 100000, LevelUp::Ok, LevelUp::Ok, 0},
        {"150 money against 100 + 100", 301, 2, 3, 150, LevelUp::Ok, LevelUp::NotEnoughResources, 1},
        {"no levels: an empty price is not covered", 301, 0, 3, 100000, LevelUp::Ok,
         LevelUp::NotEnoughResources, 6},
        {"levels past the last priced one are never affordable", 301, 7, 3, 100000, LevelUp::Ok, LevelUp::Ok,
         6},
    };
    for (const LevelUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        setOwned(Resource::Money, c.money);
        std::optional<WithoutWarBase> noBase;
        if (c.academyLevel)
            setAcademyLevel(*c.academyLevel);
        else
            noBase.emplace();
        EXPECT_EQ(logic().checkLevelUp(c.uid, c.levels), c.check);
        EXPECT_EQ(logic().canLevelUp(c.uid, c.levels), c.can);
        EXPECT_EQ(logic().getAffordableLevelsCount(c.uid), c.affordable);
    }
}

TEST_F(CommanderLevelUpTest, PricesSumPositiveAmountsAndAnUnknownCommanderHasNone) {
    auto text = [](const gameAPI::Resources& resources) { return Timeline::describe(resources); };
    EXPECT_EQ(text(api::CommanderLevelUpLogic::getLevelUpgradeCost(3)), "commander_exp 3, money 100")
        << "0 gold and -5 oil are no price";
    EXPECT_EQ(text(logic().getLevelUpPrice(301, 2)), "commander_exp 13, money 200");
    EXPECT_TRUE(api::CommanderLevelUpLogic::getLevelUpgradeCost(12).isEmpty());
    EXPECT_EQ(text(api::CommanderLevelUpLogic::getLevelsUpgradeCost(10, UINT32_MAX)),
              "commander_exp 11, money 100")
        << "the walk ends at the last entry";
    EXPECT_TRUE(api::CommanderLevelUpLogic::getLevelsUpgradeCost(5, 5).isEmpty());

    const std::string missing = checkReport("c && \"Commander by uid not found!\"");
    logs().expectLog(missing);
    EXPECT_TRUE(logic().getLevelUpPrice(999, 1).isEmpty());
    EXPECT_EQ(logic().checkLevelUp(999, 1), LevelUp::CommanderNotFound);
    EXPECT_EQ(logic().getAffordableLevelsCount(999), 0u);
    setOwned(Resource::Money, 0);
    EXPECT_EQ(commanders_logic::api::canLevelUp(301, 1), commanders_logic::api::LevelUpNoResources)
        << "the inventory's check is the logic's";
}

TEST_F(CommanderLevelUpTest, ALevelUpSpendsSetsRecordsTellsMarksCountsAndRechecksOffers) {
    setOwned(Resource::Money, 250);
    timeline->take();
    timeline->watchActions = true;
    ASSERT_TRUE(logic().levelUp(301, 2));
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{
                                    "spend 149 13 CommanderLevelUp",
                                    "spend 1 200 CommanderLevelUp",
                                    "action 23.3 commander_id: 301 levels_count: 2",
                                    "e254 301",
                                    "units changed",
                                    "q145 2",
                                    "progress 2",
                                }));
    EXPECT_EQ(commander(301)->getLevel(), 7u);
    EXPECT_EQ(owned(Resource::Money), 50u);

    const std::string refused =
        checkReport("!\"Fail to \" \"canLevelUp(uid, levelsCount) == ResultCode::Ok\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(logic().levelUp(301, 1));
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(commander(301)->getLevel(), 7u);
    EXPECT_EQ(timeline->take(), std::vector<std::string>{});
}

class CommanderResetTest : public CommandersTest {
protected:
    api::CommanderResetLogic& logic() { return *api::getCommanderResetLogic(); }
};

TEST_F(CommanderResetTest, WhoCanBeReset) {
    EXPECT_TRUE(logic().canReset(301));
    EXPECT_FALSE(logic().canReset(302)) << "level 1";
    EXPECT_TRUE(logic().getResetRefund(302).isEmpty());
    EXPECT_FALSE(logic().canReset(303)) << "locked";
    game_test::configDict(14, "").removeElem("reset_cost");
    EXPECT_EQ(Timeline::describe(logic().getResetCost()), "gold 0");
    EXPECT_FALSE(logic().canReset(301)) << "a zero price is not covered";
    const std::string missing = checkReport("c && \"Commander by uid not found!\"");
    logs().expectLog(missing);
    EXPECT_FALSE(logic().canReset(999));
    EXPECT_TRUE(logic().getResetRefund(999).isEmpty());
}

TEST_F(CommanderResetTest, AResetRefundsLevelsThenSpendsSetsTellsMarksAndRecords) {
    timeline->watchActions = true;
    logic().reset(301);
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{
                                    "reward commander_exp 14, money 400",
                                    "spend 0 50 CommanderReset",
                                    "e253 301",
                                    "units changed",
                                    "action 23.2 commander_id: 301",
                                }));
    EXPECT_EQ(commander(301)->getLevel(), 1u);
    EXPECT_EQ(owned(Resource::Gold), 9950u) << "the price is not refunded";

    const std::string refused = checkReport("!\"Fail to \" \"canReset(uid)\"\" !!!\"");
    logs().expectLog(refused);
    logic().reset(301);
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(timeline->take(), std::vector<std::string>{});
}

TEST_F(CommanderResetTest, RefundsGatherUntilTakenAndEndAtTheLastPricedLevel) {
    logic().reset(301);
    logic().reset(304);
    const gameAPI::Reward pending = logic().takeRefundReward();
    EXPECT_EQ(Timeline::describe(pending.getResources()), "commander_exp 79, money 1400");
    EXPECT_EQ(pending.getNumItems(), 2u) << "merged per kind";
    EXPECT_TRUE(logic().takeRefundReward().isEmpty());

    // A server level of 2^32 - 1 is kept by the model; its refund still ends.
    proto_vantor::Commanders message;
    auto* entry = message.add_commanders();
    entry->set_commander_id(400);
    entry->mutable_info()->set_type(proto_vantor::G_ZHUKOV);
    entry->mutable_info()->set_tier(proto_vantor::COMMON_COMMANDER);
    entry->mutable_info()->set_level(UINT32_MAX);
    inventory()->loadCommanders(message.commanders());
    EXPECT_EQ(Timeline::describe(logic().getResetRefund(400).getResources()), "commander_exp 65, money 1000");
}

} // namespace
} // namespace commanders_test
