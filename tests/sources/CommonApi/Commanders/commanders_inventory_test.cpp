// The commanders inventory: loading the owner fixtures, capacity and slots
// of the main inventory, the journal, the strongest commanders of distinct
// kinds and the commanders proposed for a level-up, with its cache.
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace commanders_inventory_test {

using gameAPI::Commander;
using gameAPI::CommandersInventory;
using test_support::checkReport;
using test_support::logs;
using Name = Commander::Name;
using Tier = Commander::Tier;

class CommandersInventoryTest : public game_test::CommanderConfigTest {
protected:
    // A real commander with the next uid.
    static Commander make(Name name, uint32_t level, Tier tier = Tier::Common) {
        Commander commander;
        EXPECT_TRUE(commander.init(name, tier, level, false));
        return commander;
    }

    static std::vector<uint32_t> uidsOf(const CommandersInventory& inventory) {
        std::vector<uint32_t> uids;
        for (const auto& commander : inventory.getCommanders())
            uids.push_back(commander->getUID());
        return uids;
    }
};

TEST_F(CommandersInventoryTest, LoadsInUidOrderWithoutRaisingTheCounters) {
    const auto typical =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("collections_typical.textproto");
    Commander::initSystem(typical.profile().commanders().base_uid());
    CommandersInventory inventory;
    inventory.load(typical.profile().commanders());
    EXPECT_EQ(uidsOf(inventory), (std::vector<uint32_t>{201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(inventory.getCommanderSlots(), 10);
    EXPECT_FALSE(inventory.isMain());
    EXPECT_EQ(Commander::getLastUID(false), 207u);
    EXPECT_EQ(Commander::getLastUID(true), 207u);
    ASSERT_NE(inventory.getCommander(203), nullptr);
    EXPECT_TRUE(inventory.getCommander(203)->isLocked());
    EXPECT_EQ(inventory.getCommander(203)->getName(), Name::ERommel);
    EXPECT_EQ(inventory.getCommander(200), nullptr);
    EXPECT_EQ(inventory.getCommander(999), nullptr);
    const auto zhukovs =
        inventory.getCommandersIf([](const auto& c) { return c->getName() == Name::GZhukov; });
    ASSERT_EQ(zhukovs.size(), 2u);
    EXPECT_EQ(zhukovs[0]->getUID(), 201u);
    EXPECT_EQ(zhukovs[1]->getUID(), 206u);
    EXPECT_TRUE(logic->commandersObtained.empty()) << "loading journals nothing";
}

// Duplicate ids keep the first; kinds 0 and 41 are skipped; level 5000 stays.
TEST_F(CommandersInventoryTest, TheEdgeState) {
    const auto edge = game_test::edgeOwnerFixture("collections_edge.textproto");
    const std::string skipped = checkReport("!\"Fail to load commander, skip it...\"");
    const std::string duplicate = checkReport("!\"!Duplicate commander! Wtf?\"");
    logs().expectLog(skipped);
    logs().expectLog(duplicate);
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    CommandersInventory inventory;
    inventory.load(edge.profile().commanders());
    EXPECT_EQ(uidsOf(inventory), (std::vector<uint32_t>{52, 53}));
    EXPECT_EQ(logs().count(skipped), 2u);
    EXPECT_EQ(logs().count(duplicate), 1u);
    EXPECT_EQ(inventory.getCommander(52)->getName(), Name::ERommel) << "the first of the two";
    EXPECT_EQ(inventory.getCommander(52)->getLevel(), 5000u);
}

TEST_F(CommandersInventoryTest, OnlyTheMainInventoryIsLimitedAndJournalled) {
    proto_vantor::Commanders message;
    message.set_commander_slots(10);
    CommandersInventory main;
    main.load(message);
    main.setMain();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(main.addCommander(make(Name(i % 3), 1)));
    EXPECT_FALSE(main.canAdd(1));
    EXPECT_TRUE(main.canAdd(0));
    const std::string full = checkReport("!\"Attempt to add commander to full inventory!\"");
    logs().expectLog(full);
    EXPECT_FALSE(main.addCommander(make(Name::ATedder, 1)));
    EXPECT_EQ(logs().count(full), 1u);
    EXPECT_EQ(main.getCommanders().size(), 10u);
    const std::vector<Name> obtained{Name(0), Name(1), Name(2), Name(0), Name(1),
                                     Name(2), Name(0), Name(1), Name(2), Name(0)};
    EXPECT_EQ(logic->commandersObtained, obtained) << "one report per commander added";

    CommandersInventory other;
    EXPECT_TRUE(other.canAdd(1000));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(other.addCommander(make(Name::ATedder, 1)));
    EXPECT_EQ(logic->commandersObtained.size(), obtained.size()) << "other inventories journal nothing";

    const Commander copy = *other.getCommanders().front();
    logs().expectLog(checkReport("!\"!Duplicate commander! Wtf?\""));
    EXPECT_FALSE(other.addCommander(copy));
    EXPECT_EQ(other.getCommanders().size(), 12u);
    EXPECT_NE(other.getCommanders().front().get(), &copy) << "the inventory keeps its own copy";
}

TEST_F(CommandersInventoryTest, SlotsAreBoughtOneToAHundredAtATime) {
    proto_vantor::Commanders message;
    message.set_commander_slots(10);
    CommandersInventory inventory;
    inventory.load(message);

    const std::string notMain = checkReport("!\"Fail to \" \"mIsMain\"\" !!!\"");
    logs().expectLog(notMain);
    inventory.addCommanderSlots(5);
    EXPECT_EQ(inventory.getCommanderSlots(), 10);
    EXPECT_EQ(logs().count(notMain), 1u);

    inventory.setMain();
    logs().expectLog(checkReport("!\"amount\" \" less than \" \"1\""));
    logs().expectLog(checkReport("!\"amount\" \" greater than \" \"100\""));
    inventory.addCommanderSlots(0);
    inventory.addCommanderSlots(101);
    EXPECT_EQ(inventory.getCommanderSlots(), 10);
    EXPECT_TRUE(logs().contains("value '101'"));
    inventory.addCommanderSlots(100);
    EXPECT_EQ(inventory.getCommanderSlots(), 110);

    message.set_commander_slots(std::numeric_limits<uint32_t>::max());
    CommandersInventory huge;
    huge.load(message);
    huge.setMain();
    huge.addCommanderSlots(100);
    EXPECT_EQ(huge.getCommanderSlots(), std::numeric_limits<int>::max()) << "no wrap to a negative capacity";
    EXPECT_TRUE(huge.canAdd(std::numeric_limits<uint32_t>::max()) == false);
}

TEST_F(CommandersInventoryTest, RemovingKeepsTheOrder) {
    CommandersInventory inventory;
    for (int i = 0; i < 4; ++i)
        inventory.addCommander(make(Name(i), 1));
    EXPECT_TRUE(inventory.removeCommander(501));
    const std::string missing = checkReport("!\"Commander not found, fail to remove it!\"");
    logs().expectLog(missing);
    EXPECT_FALSE(inventory.removeCommander(501));
    EXPECT_EQ(logs().count(missing), 1u);
    EXPECT_EQ(uidsOf(inventory), (std::vector<uint32_t>{500, 502, 503}));
}

// Names 5, 5 and 7: the stronger 5, then 7, each a temporary copy.
TEST_F(CommandersInventoryTest, StrongestCommandersAreTemporaryCopiesOfDistinctKinds) {
    CommandersInventory inventory;
    inventory.addCommander(make(Name::KVoroshilov, 10));
    inventory.addCommander(make(Name::KVoroshilov, 20));
    inventory.addCommander(make(Name::RMalinovsky, 1));
    ASSERT_GT(Commander::getPower(Name::KVoroshilov, Tier::Common, 20),
              Commander::getPower(Name::KVoroshilov, Tier::Common, 10));
    ASSERT_GT(Commander::getPower(Name::KVoroshilov, Tier::Common, 10),
              Commander::getPower(Name::RMalinovsky, Tier::Common, 1));
    const uint32_t nextTemporary = Commander::getLastUID(true);

    const std::vector<Commander> strongest = inventory.getStrongestCommanders(3);
    ASSERT_EQ(strongest.size(), 2u);
    EXPECT_EQ(strongest[0].getName(), Name::KVoroshilov);
    EXPECT_EQ(strongest[0].getLevel(), 20u);
    EXPECT_EQ(strongest[1].getName(), Name::RMalinovsky);
    EXPECT_EQ(strongest[0].getUID(), nextTemporary);
    EXPECT_EQ(strongest[1].getUID(), nextTemporary + 1);
    EXPECT_EQ(Commander::getLastUID(false), 503u) << "the main counter is untouched";
    EXPECT_EQ(inventory.getStrongestCommanders(1).size(), 1u);
    EXPECT_TRUE(CommandersInventory().getStrongestCommanders(4).empty());
}

// Levels 1, 1, 10 and 20: only those above 1 count, threshold
// floor(15 x 0.8) = 12, so only the level-20 commander is asked about.
TEST_F(CommandersInventoryTest, LevelUpsOfCommandersNearTheAverage) {
    CommandersInventory inventory;
    for (uint32_t level : {1u, 1u, 10u, 20u})
        inventory.addCommander(make(Name::GZhukov, level));
    EXPECT_EQ(inventory.getCommandersToLevelUp(false), (std::vector<uint32_t>{503}));
    EXPECT_EQ(logic->asked, (std::vector<std::pair<uint32_t, uint32_t>>{{503, 1}}));

    logic->answers[{503, 1}] = commanders_logic::api::LevelUpNoResources;
    EXPECT_TRUE(inventory.getCommandersToLevelUp(false).empty());

    CommandersInventory beginners;
    for (int i = 0; i < 3; ++i)
        beginners.addCommander(make(Name::GZhukov, 1));
    logic->asked.clear();
    EXPECT_TRUE(beginners.getCommandersToLevelUp(false).empty());
    EXPECT_TRUE(logic->asked.empty());
}

// VYX: the four strongest kinds, one commander each, asked about 5 levels.
TEST_F(CommandersInventoryTest, VyxProposesAtMostFourStrongestKinds) {
    logic->setGameplayType(3);
    CommandersInventory inventory;
    const Name names[] = {Name::GZhukov, Name::KRokossovsky, Name::ERommel, Name::DEisenhower,
                          Name::ATedder, Name::KVoroshilov,  Name::GZhukov};
    for (Name name : names)
        inventory.addCommander(make(name, 30));
    std::vector<std::shared_ptr<Commander>> byPower = inventory.getCommanders();
    std::stable_sort(byPower.begin(), byPower.end(), [](const auto& a, const auto& b) {
        return a->getPower(0, Tier::Num) > b->getPower(0, Tier::Num);
    });
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    std::vector<Name> seen;
    for (const auto& commander : byPower) {
        if (expected.size() == 4)
            break;
        if (std::find(seen.begin(), seen.end(), commander->getName()) != seen.end())
            continue;
        seen.push_back(commander->getName());
        expected.emplace_back(commander->getUID(), 5);
    }
    logic->answers[{expected[1].first, 5}] = commanders_logic::api::LevelUpWarBaseLimit;

    const std::vector<uint32_t> proposed = inventory.getCommandersToLevelUp(false);
    EXPECT_EQ(logic->asked, expected);
    EXPECT_EQ(proposed, (std::vector<uint32_t>{expected[0].first, expected[2].first, expected[3].first}));
}

TEST_F(CommandersInventoryTest, TheLevelUpListIsKeptUntilReset) {
    CommandersInventory inventory;
    inventory.addCommander(make(Name::GZhukov, 20));
    const std::vector<uint32_t> first = inventory.getCommandersToLevelUp(true);
    ASSERT_EQ(first, (std::vector<uint32_t>{500}));
    inventory.addCommander(make(Name::ERommel, 30));
    EXPECT_EQ(inventory.getCommandersToLevelUp(true), first) << "cached";
    EXPECT_EQ(logic->asked.size(), 1u);
    inventory.resetCaches();
    EXPECT_EQ(inventory.getCommandersToLevelUp(true), (std::vector<uint32_t>{500, 501}));
    EXPECT_EQ(inventory.getCommandersToLevelUp(false).size(), 2u);
    EXPECT_EQ(logic->asked.size(), 5u);
}

} // namespace commanders_inventory_test
