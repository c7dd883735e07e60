// The commanders feature: loading, slot packs and their purchase, locks, the
// trench assault switch, its getters and hooks, and the commanders journal.
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"

#include <gtest/gtest.h>

namespace commanders_test {
namespace {

struct Pack {
    int slots;
    int cost;
};

// "additional_slots" with a pack at index 0 that the owner has bought, then
// `packs`.
void setPacks(const std::vector<Pack>& packs) {
    plist::Elem root(config::get(14));
    root.removeElem("additional_slots");
    plist::Elem list = root.addArray("additional_slots");
    for (const Pack& pack : packs) {
        plist::Elem entry = list.addDict(nullptr);
        entry.addInt("slots_count", pack.slots);
        entry.addInt("cost", pack.cost);
    }
}

class CommandersLogicTest : public CommandersTest {};

TEST_F(CommandersLogicTest, LoadsPurchasesSummonStateAndJournalAndRegistersInSlot36) {
    ASSERT_EQ(gameAPI::context::getFeatureByType(gameAPI::Feature::Type::CommandersLogic), feature());
    EXPECT_EQ(feature()->getSlotsPurchases(), 1u);
    EXPECT_EQ(api::getCommanderSummonLogic()->getSummonByPoints().getPoints(), 250u);
    api::CommandersJournal& journal = *api::getCommandersJournal();
    EXPECT_TRUE(journal.isOpened(Name::IKonev));
    EXPECT_TRUE(journal.isCollected(Name::GZhukov));
    EXPECT_FALSE(journal.isOpened(Name::WKeitel)) << "only the journal message opens names at load";
    EXPECT_TRUE(journal.hasRewardToCollect());
    EXPECT_EQ(journal.getReward().getResources(), (gameAPI::Resources{{Resource::Gold, 25}}));
    EXPECT_EQ(api::getCommanderLevelUpLogic(), &feature()->getLevelUpLogic());
    EXPECT_EQ(api::getCommanderRisingLogic(), &feature()->getRisingLogic());
    EXPECT_EQ(api::getCommanderResetLogic(), &feature()->getResetLogic());
}

TEST_F(CommandersLogicTest, AResponseWithoutJournalLeavesTheJournal) {
    api::getCommandersJournal()->onCommanderObtained(Name::WKeitel);
    auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("commanders.textproto");
    owner.clear_commanders_journal();
    api::CommandersJournal* before = api::getCommandersJournal();
    feature()->_load(owner);
    EXPECT_EQ(api::getCommandersJournal(), before);
    EXPECT_TRUE(before->isOpened(Name::WKeitel)) << "no journal message, no change";
}

// Without the group's registration slot 36 holds a stand-in: every getter is
// null and no level-up check is installed.
class WithoutCommandersTest : public game_test::ContextTest {};

TEST_F(WithoutCommandersTest, GettersAreNull) {
    ASSERT_NO_FATAL_FAILURE(beginSession());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    EXPECT_EQ(api::getCommandersLogic(), nullptr);
    EXPECT_EQ(api::getCommandersJournal(), nullptr);
    EXPECT_EQ(api::getCommanderSummonLogic(), nullptr);
    EXPECT_EQ(api::getCommanderRisingLogic(), nullptr);
    EXPECT_EQ(commanders_logic::api::canLevelUp(301, 1), commanders_logic::api::LevelUpUnknownCommander);
}

struct SlotsCase {
    const char* name;
    uint32_t capacity;
    std::vector<Pack> packs; // after the one bought
    uint32_t needed;
    bool found;
    uint32_t numPacks;
    uint32_t slots;
    std::vector<uint64_t> gold;
};

TEST_F(CommandersLogicTest, PacksForSlotsTable) {
    const SlotsCase cases[] = {
        {"3 free, 2 needed: the next pack whatever it gives", 13, {{7, 900}}, 2, true, 1, 7, {900}},
        {"0 free, 7 needed: two packs, one gold entry each",
         10,
         {{5, 100}, {5, 200}, {5, 300}},
         7,
         true,
         2,
         10,
         {100, 200}},
        {"the packs run out: false with those counted",
         10,
         {{5, 100}, {5, 200}},
         12,
         false,
         2,
         10,
         {100, 200}},
        {"more commanders than slots count as none free", 4, {{5, 100}}, 1, true, 1, 5, {100}},
    };
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pack> packs{{5, 50}};
        packs.insert(packs.end(), c.packs.begin(), c.packs.end());
        setPacks(packs);
        setCapacity(c.capacity);
        uint32_t numPacks = 99;
        uint32_t slots = 99;
        gameAPI::Resources cost{{Resource::Oil, 1}};
        EXPECT_EQ(feature()->getPacksForSlots(c.needed, numPacks, slots, cost), c.found);
        EXPECT_EQ(numPacks, c.numPacks);
        EXPECT_EQ(slots, c.slots);
        gameAPI::Resources expected;
        for (uint64_t gold : c.gold)
            expected.appendResource({Resource::Gold, gold});
        EXPECT_EQ(cost, expected);
    }
}

TEST_F(CommandersLogicTest, BuyingTwoPacksSpendsRecordsEachAndRaisesCapacityOnce) {
    setPacks({{5, 50}, {5, 100}, {5, 200}});
    timeline->watchActions = true;
    ASSERT_TRUE(feature()->canBuySlots(2));
    ASSERT_TRUE(feature()->buySlots(2));
    EXPECT_EQ(timeline->take(),
              (std::vector<std::string>{"spend 0 100 CommanderSlots", "spend 0 200 CommanderSlots", "e255",
                                        "action 23.1 gold_count: 100", "action 23.1 gold_count: 200"}));
    EXPECT_EQ(feature()->getSlotsPurchases(), 3u);
    EXPECT_EQ(inventory()->getCommanderSlots(), 26);
    EXPECT_EQ(owned(Resource::Gold), 9700u);
    EXPECT_FALSE(feature()->hasNextSlotsPack());
}

struct BuyCase {
    const char* name;
    std::vector<Pack> packs; // after the one bought
    uint32_t numPacks;
    uint64_t gold;
    bool canBuy;
};

TEST_F(CommandersLogicTest, WhatCannotBeBoughtSpendsNothing) {
    const BuyCase cases[] = {
        {"packs running out", {{5, 100}}, 2, 10000, false},
        {"a cost of 0", {{5, 0}}, 1, 10000, false},
        {"250 gold against 100 and 200", {{5, 100}, {5, 200}}, 2, 250, false},
        {"a pack of 0 slots", {{0, 100}}, 1, 10000, false},
        {"a pack of 101 slots", {{101, 100}}, 1, 10000, false},
        {"no packs asked", {{5, 100}}, 0, 10000, false},
        {"300 gold covers both", {{5, 100}, {5, 200}}, 2, 300, true},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pack> packs{{5, 50}};
        packs.insert(packs.end(), c.packs.begin(), c.packs.end());
        setPacks(packs);
        setOwned(Resource::Gold, c.gold);
        EXPECT_EQ(feature()->canBuySlots(c.numPacks), c.canBuy);
    }
    setPacks({{5, 50}, {0, 100}});
    timeline->take();
    const std::string refused = checkReport("!\"Fail to \" \"canBuySlots(numPacks)\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(feature()->buySlots(1));
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(owned(Resource::Gold), 300u);
    EXPECT_EQ(inventory()->getCommanderSlots(), 16);
    EXPECT_TRUE(takeActions().empty());
    EXPECT_EQ(timeline->take(), std::vector<std::string>{});
}

TEST_F(CommandersLogicTest, TwentyOnePacksOfFiveAreAddedPackByPack) {
    std::vector<Pack> packs(22, Pack{5, 10});
    setPacks(packs);
    ASSERT_TRUE(feature()->buySlots(21));
    EXPECT_EQ(inventory()->getCommanderSlots(), 16 + 105);
    EXPECT_EQ(owned(Resource::Gold), 10000u - 210u);
    EXPECT_EQ(takeActions().size(), 21u);
    EXPECT_EQ(feature()->getSlotsPurchases(), 22u);
}

TEST_F(CommandersLogicTest, WithoutAdditionalSlotsNoPackExists) {
    plist::Elem(config::get(14)).removeElem("additional_slots");
    const std::string invalid = checkReport("!\"Invalid config data!\"");
    logs().expectLog(invalid);
    EXPECT_FALSE(feature()->hasNextSlotsPack());
    EXPECT_FALSE(feature()->canBuySlots(1));
    uint32_t slots = 0;
    gameAPI::Resources cost;
    EXPECT_FALSE(feature()->getSlotsPack(0, slots, cost));
    EXPECT_EQ(logs().count(invalid), 3u);
}

// 304 rises on the only two free USSR commanders up to level 10, 301 and 302.
bool risesWith304() {
    const auto& list = api::getCommanderRisingLogic()->getAutoRiseList();
    return list.size() == 1 && list[0].uid == 304;
}

TEST_F(CommandersLogicTest, ALockChangeRecordsAndRecollectsOnceTheSameStateNothing) {
    ASSERT_TRUE(risesWith304());
    // Taken out behind the logic's back: only a recollection notices.
    ASSERT_TRUE(inventory()->removeCommander(302));
    EXPECT_TRUE(feature()->setCommanderLocked(303, true));
    EXPECT_TRUE(takeActions().empty());
    EXPECT_TRUE(risesWith304()) << "the same state recollects nothing";

    EXPECT_TRUE(feature()->setCommanderLocked(305, true));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"23.5 commander_id: 305"}));
    EXPECT_TRUE(api::getCommanderRisingLogic()->getAutoRiseList().empty());

    Commander donor;
    ASSERT_TRUE(donor.init(Name::RMalinovsky, Tier::Common, 1, false));
    ASSERT_TRUE(inventory()->addCommander(donor));
    EXPECT_TRUE(feature()->setCommanderLocked(304, true));
    EXPECT_TRUE(risesWith304()) << "a locked commander may still be a target";
    EXPECT_TRUE(feature()->setCommanderLocked(304, false));
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"23.5 commander_id: 304", "23.6 commander_id: 304"}));

    const std::string missing = checkReport("c && \"Commander by uid not found!\"");
    logs().expectLog(missing);
    EXPECT_FALSE(feature()->setCommanderLocked(999, true));
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(CommandersLogicTest, TrenchAssaultSwitchReadsTheExperimentsPath) {
    EXPECT_FALSE(api::CommandersLogic::isTrenchAssaultCommandersEnabled());
    game_test::setConfigBool(27, "trench_assault", "commanders_enabled", true);
    EXPECT_TRUE(api::CommandersLogic::isTrenchAssaultCommandersEnabled());
}

TEST_F(CommandersLogicTest, TheUnitsChangedPassRecollectsWhileTheFeatureLives) {
    ASSERT_TRUE(inventory()->removeCommander(302));
    api::getCommanderRisingLogic()->collectCommandersForAutoRise();
    ASSERT_FALSE(risesWith304());
    Commander donor;
    ASSERT_TRUE(donor.init(Name::RMalinovsky, Tier::Common, 1, false));
    ASSERT_TRUE(inventory()->addCommander(donor));
    units_logic::api::markUnitsChanged();
    units_logic::api::applyUnitsChanges();
    EXPECT_TRUE(risesWith304());
}

// The journal: openings, collections and the reward of the config.
class CommandersJournalTest : public CommandersTest {
protected:
    api::CommandersJournal& journal() { return *api::getCommandersJournal(); }
};

TEST_F(CommandersJournalTest, TheMainInventoryOpensANameOnceAndItIsTakenOnce) {
    Commander keitel;
    ASSERT_TRUE(keitel.init(Name::WKeitel, Tier::Common, 1, false));
    ASSERT_TRUE(inventory()->addCommander(keitel));
    Commander again;
    ASSERT_TRUE(again.init(Name::WKeitel, Tier(1), 1, false));
    ASSERT_TRUE(inventory()->addCommander(again));
    Commander opened;
    ASSERT_TRUE(opened.init(Name::GZhukov, Tier::Common, 1, false));
    ASSERT_TRUE(inventory()->addCommander(opened));
    EXPECT_EQ(journal().takeNewCommanders(), (std::vector<Name>{Name::WKeitel}));
    EXPECT_TRUE(journal().takeNewCommanders().empty());
    EXPECT_TRUE(journal().isOpened(Name::WKeitel));
    EXPECT_FALSE(journal().isCollected(Name::WKeitel));
}

TEST_F(CommandersJournalTest, ALoadClearsEveryEntryButKeepsTheNewNamesAndSkipsInvalidTypes) {
    journal().onCommanderObtained(Name::ATedder);
    proto_vantor::journals::CommandersJournal message;
    auto* item = message.add_items();
    item->set_commander_type(proto_vantor::W_KEITEL);
    item->set_is_opened(true);
    message.add_items()->set_commander_type(proto_vantor::COMMANDER_NOT_SET);
    const std::string invalid = checkReport("!\"Invalid \" \"Commander::Name\" \" enum value!!!\"");
    logs().expectLog(invalid);
    journal().load(message);
    EXPECT_EQ(logs().count(invalid), 1u);
    EXPECT_TRUE(logs().contains("value '-1'"));
    EXPECT_TRUE(journal().isOpened(Name::WKeitel));
    EXPECT_FALSE(journal().isOpened(Name::GZhukov)) << "closed again";
    EXPECT_FALSE(journal().isOpened(Name::ATedder));
    EXPECT_EQ(journal().takeNewCommanders(), (std::vector<Name>{Name::ATedder}));
}

TEST_F(CommandersJournalTest, ARewardIsPaidOnceWithItsActionAndTheConfigsRewardKeptWhenMissing) {
    journal().collectReward(Name::IKonev);
    EXPECT_EQ(takeActions(), (std::vector<std::string>{"25.4 commander_type: 4"}));
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{"reward gold 25"}));
    EXPECT_TRUE(journal().isCollected(Name::IKonev));

    const std::string twice = checkReport("!\"Fail to \" \"!isCollected(name)\"\" !!!\"");
    const std::string closed = checkReport("!\"Fail to \" \"isOpened(name)\"\" !!!\"");
    logs().expectLog(twice);
    logs().expectLog(closed);
    journal().collectReward(Name::IKonev);
    journal().collectReward(Name::WKeitel);
    EXPECT_EQ(logs().count(twice), 1u);
    EXPECT_EQ(logs().count(closed), 1u);
    EXPECT_TRUE(takeActions().empty());
    EXPECT_TRUE(timeline->take().empty());

    plist::Elem(config::get(14)).removeElem("new_commander_rewards");
    const std::string noReward = checkReport("rewardElem.isValid()");
    logs().expectLog(noReward);
    proto_vantor::journals::CommandersJournal message;
    auto* item = message.add_items();
    item->set_commander_type(proto_vantor::E_ROMMEL);
    item->set_is_opened(true);
    journal().load(message);
    EXPECT_EQ(logs().count(noReward), 1u);
    journal().collectReward(Name::ERommel);
    EXPECT_EQ(timeline->take(), (std::vector<std::string>{"reward gold 25"})) << "the reward loaded before";
    EXPECT_FALSE(journal().hasRewardToCollect());
}

} // namespace
} // namespace commanders_test
