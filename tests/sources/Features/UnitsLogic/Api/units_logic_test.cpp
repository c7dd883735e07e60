// The units feature: loading, its getters, slot packs and their purchase,
// locks, the units-changed flag and the units journal.
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"

#include <gtest/gtest.h>

namespace units_test {
namespace {

class UnitsLogicTest : public UnitsTest {};

TEST_F(UnitsLogicTest, LoadsSummonStateJournalAndPurchasesIntoSlot16) {
    ASSERT_EQ(gameAPI::context::getFeatureByType(gameAPI::Feature::Type::UnitsLogic), feature());
    EXPECT_EQ(feature()->getBoughtSlotPacks(), 0u);
    EXPECT_EQ(api::getUnitSummonLogic(), &feature()->getSummonLogic());
    EXPECT_EQ(api::getUnitSummonLogic()->getCurrentFaction(), Faction::UnitedKingdom)
        << "germany's change time had passed: rotated at the first update";
    EXPECT_EQ(api::getUnitSummonLogic()->getSummonByPoints().getPoints(), 25u);
    EXPECT_EQ(api::getUnitLevelUpLogic(), &feature()->getLevelUpLogic());
    EXPECT_EQ(api::getUnitResetAndFireLogic(), &feature()->getResetAndFireLogic());
    EXPECT_GE(api::getUnitRisingLogic()->getCollectCount(), 1u) << "the first auto-rise list";
    api::UnitsJournal& journal = *api::getUnitsJournal();
    EXPECT_TRUE(journal.isCollected(Name::T34));
    EXPECT_TRUE(journal.isOpened(Name::Su76));
    EXPECT_FALSE(journal.isOpened(Name::Kv1)) << "owned units open nothing at load";
    EXPECT_EQ(journal.getReward().getResources(), (gameAPI::Resources{{Resource::Gold, 30}}));
}

class WithoutUnitsLogicTest : public game_test::ContextTest {};

TEST_F(WithoutUnitsLogicTest, GettersAreNull) {
    ASSERT_NO_FATAL_FAILURE(beginSession());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    EXPECT_EQ(api::UnitsLogic::get(), nullptr);
    EXPECT_EQ(api::getUnitsJournal(), nullptr);
    EXPECT_EQ(api::getUnitSummonLogic(), nullptr);
    EXPECT_EQ(api::getUnitRisingLogic(), nullptr);
    EXPECT_EQ(api::getUnitLevelUpLogic(), nullptr);
    EXPECT_EQ(api::getUnitResetAndFireLogic(), nullptr);
}

// The fixture's "additional_unit_slots" is [{10, 100}, {20, 250}].
TEST_F(UnitsLogicTest, SlotPackSums) {
    uint32_t slots = 99;
    gameAPI::Resources cost{{Resource::Oil, 1}};
    EXPECT_TRUE(feature()->getSlotPacksCost(2, slots, cost));
    EXPECT_EQ(slots, 30u);
    EXPECT_EQ(cost, (gameAPI::Resources{{Resource::Gold, 350}}));
    EXPECT_TRUE(feature()->getSlotPacksCost(0, slots, cost));
    EXPECT_EQ(slots, 0u);
    EXPECT_EQ(cost.size(), 0u);
    EXPECT_FALSE(feature()->canBuySlots(0)) << "an empty cost is never covered";
    EXPECT_FALSE(feature()->getSlotPacksCost(3, slots, cost));
    EXPECT_EQ(slots, 30u) << "the packs that exist stay summed";

    auto owner = unitsOwner();
    owner.mutable_profile()->mutable_units()->set_slots_purchases(2);
    feature()->_load(owner);
    EXPECT_FALSE(feature()->hasMoreSlotPacks());
    EXPECT_FALSE(feature()->canBuySlots(1));
}

struct FreeSlotsCase {
    const char* name;
    uint32_t slots; // the owner holds 5 units
    uint32_t required;
    bool found;
    uint32_t numPacks;
    uint32_t packSlots;
    gameAPI::Resources cost; // one gold entry per pack
};

TEST_F(UnitsLogicTest, PacksForFreeSlotsTable) {
    const FreeSlotsCase cases[] = {
        {"0 free, 50 needed: both packs counted, not enough",
         5,
         50,
         false,
         2,
         30,
         {{Resource::Gold, 100}, {Resource::Gold, 250}}},
        {"0 free, 25 needed: both packs", 5, 25, true, 2, 30, {{Resource::Gold, 100}, {Resource::Gold, 250}}},
        {"0 free, 10 needed: the first pack", 5, 10, true, 1, 10, {{Resource::Gold, 100}}},
        {"enough free: the next pack all the same", 20, 3, true, 1, 10, {{Resource::Gold, 100}}},
        {"more units than slots count as none free", 2, 10, true, 1, 10, {{Resource::Gold, 100}}},
    };
    for (const FreeSlotsCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSlots(c.slots);
        uint32_t numPacks = 99;
        uint32_t slots = 99;
        gameAPI::Resources cost;
        EXPECT_EQ(feature()->getSlotPacksForFreeSlots(c.required, numPacks, slots, cost), c.found);
        EXPECT_EQ(numPacks, c.numPacks);
        EXPECT_EQ(slots, c.packSlots);
        EXPECT_EQ(cost.entries(), c.cost.entries());
    }
}

TEST_F(UnitsLogicTest, BuyingTwoPacksRecordsEachPackWithItsGold) {
    ASSERT_TRUE(feature()->buySlots(2));
    EXPECT_EQ(sink->takeEngine(), (std::vector<game_test::EventSink::Record>{{186, 0}}));
    EXPECT_EQ(spends->spends, std::vector<std::string>{"0 350 UnitSlots"});
    EXPECT_EQ(owned(Resource::Gold), 9650u);
    EXPECT_EQ(inventory().getUnitSlots(), 40u);
    EXPECT_EQ(feature()->getBoughtSlotPacks(), 2u);
    EXPECT_FALSE(api::areUnitsChanged());

    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    std::vector<std::string> decoded;
    for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
        const auto text = proto_test::Protoc::decode("proto_vantor.UnitsActions", "user_actions.proto",
                                                     action.units_actions().SerializeAsString());
        decoded.push_back(text.value_or("protoc failed"));
    }
    EXPECT_EQ(decoded, (std::vector<std::string>{"buy_unit_slots {\n  gold_count: 100\n}\n",
                                                 "buy_unit_slots {\n  gold_count: 250\n}\n"}));
}

TEST_F(UnitsLogicTest, APackOverAHundredSlotsIsAddedInChunks) {
    plist::Elem root(config::get(kUnitsConfig));
    root.removeElem("additional_unit_slots");
    plist::Elem pack = root.addArray("additional_unit_slots").addDict(nullptr);
    pack.addInt("slots_count", 250);
    pack.addInt("cost", 10);
    ASSERT_TRUE(feature()->buySlots(1));
    EXPECT_EQ(inventory().getUnitSlots(), 260u);
}

TEST_F(UnitsLogicTest, WhatCannotBePaidSpendsNothing) {
    setOwned(Resource::Gold, 349);
    EXPECT_FALSE(feature()->canBuySlots(2));
    const std::string refused = checkReport("!\"Fail to \" \"canBuySlots(numPacks)\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(feature()->buySlots(2));
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(owned(Resource::Gold), 349u);
    EXPECT_EQ(inventory().getUnitSlots(), 10u);
    EXPECT_TRUE(takeActions().empty());
    EXPECT_TRUE(sink->takeEngine().empty());
}

TEST_F(UnitsLogicTest, WithoutTheSlotListNoPackExists) {
    plist::Elem(config::get(kUnitsConfig)).removeElem("additional_unit_slots");
    const std::string invalid = checkReport("!\"Invalid config data!\"");
    logs().expectLog(invalid);
    EXPECT_FALSE(feature()->hasMoreSlotPacks());
    EXPECT_FALSE(feature()->canBuySlots(1));
    EXPECT_EQ(logs().count(invalid), 2u);
}

struct LockCase {
    const char* name;
    uint32_t uid;
    bool locked;
    bool result;
    std::vector<std::string> actions;
    uint32_t recollected;
};

TEST_F(UnitsLogicTest, LockTable) {
    const LockCase cases[] = {
        {"the flag it has", 13, true, true, {}, 0},
        {"lock", 12, true, true, {"6.3 unit_id: 12"}, 1},
        {"unlock", 13, false, true, {"6.6 unit_id: 13"}, 1},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = api::getUnitRisingLogic()->getCollectCount();
        EXPECT_EQ(feature()->setUnitLocked(c.uid, c.locked), c.result);
        EXPECT_EQ(PlayerProfile::getUnit(c.uid, true)->isLocked(), c.locked);
        EXPECT_EQ(takeActions(), c.actions);
        EXPECT_EQ(api::getUnitRisingLogic()->getCollectCount() - before, c.recollected);
        EXPECT_FALSE(api::areUnitsChanged());
        EXPECT_TRUE(sink->takeEngine().empty());
    }
}

TEST_F(UnitsLogicTest, LockingAnUnknownUnitFails) {
    logs().expectLog(checkReport("u && \"Unit by uid not found!\""));
    EXPECT_FALSE(feature()->setUnitLocked(77, true));
    EXPECT_TRUE(takeActions().empty());
}

TEST_F(UnitsLogicTest, TheUnitsChangedFlagAppliesOnceWithTheAutoRisePass) {
    const uint32_t before = api::getUnitRisingLogic()->getCollectCount();
    api::applyUnitsChanges();
    EXPECT_TRUE(sink->takeEngine().empty()) << "a clear flag does nothing";
    api::markUnitsChanged();
    api::markUnitsChanged();
    api::applyUnitsChanges();
    api::applyUnitsChanges();
    EXPECT_EQ(sink->takeEngine(), (std::vector<game_test::EventSink::Record>{{176, 0}}));
    EXPECT_EQ(api::getUnitRisingLogic()->getCollectCount() - before, 1u);
}

class UnitsJournalTest : public UnitsTest {
protected:
    api::UnitsJournal& journal() { return *api::getUnitsJournal(); }
};

TEST_F(UnitsJournalTest, OpeningListsAKindOnceAndTheInventoryOpensIt) {
    journal().open(Name::Kv1);
    journal().open(Name::Kv1);
    journal().open(Name::Su76) /* opened by the load */;
    Unit unit;
    ASSERT_TRUE(unit.init(Name::Centurion, Tier::Common, 1, false));
    setSlots(20);
    ASSERT_TRUE(inventory().addUnit(unit));
    EXPECT_EQ(journal().takeNewOpened(), (std::vector<Name>{Name::Kv1, Name::Centurion}));
    EXPECT_TRUE(journal().takeNewOpened().empty());
    EXPECT_FALSE(journal().isCollected(Name::Kv1));
}

TEST_F(UnitsJournalTest, CollectingPaysOncePerKindAndRecordsTheProtocolType) {
    journal().collectReward(Name::Su76);
    EXPECT_EQ(takeActions(), std::vector<std::string>{"6.9 unit_type: 22"});
    EXPECT_TRUE(journal().isCollected(Name::Su76));
    journal().collectReward(Name::PanzerIv);
    EXPECT_EQ(takeActions(), std::vector<std::string>{"6.9 unit_type: 6"});
    EXPECT_FALSE(journal().hasRewardToCollect());

    const std::string again = checkReport("!\"Fail to \" \"!isCollected(name)\"\" !!!\"");
    const std::string unopened = checkReport("!\"Fail to \" \"isOpened(name)\"\" !!!\"");
    logs().expectLog(again);
    logs().expectLog(unopened);
    journal().collectReward(Name::Su76);
    journal().collectReward(Name::Kv1);
    EXPECT_EQ(logs().count(again), 1u);
    EXPECT_EQ(logs().count(unopened), 1u);
    EXPECT_TRUE(takeActions().empty());
    ASSERT_EQ(collected.size(), 2u) << "one reward for each kind";
    for (const gameAPI::Reward& reward : collected)
        EXPECT_EQ(reward.getResources(), (gameAPI::Resources{{Resource::Gold, 30}}));
}

TEST_F(UnitsJournalTest, LoadSkipsTypeZeroAndAResponseWithoutJournalKeepsTheFlags) {
    proto_vantor::UnitsJournal message;
    message.add_units()->set_is_opened(true);
    proto_vantor::UnitJournalInfo* kv1 = message.add_units();
    kv1->set_unit_type(proto_vantor::KV_1);
    kv1->set_is_opened(true);
    const std::string skipped = checkReport("unitName < Unit::Name::Num");
    logs().expectLog(skipped);
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    journal().load(message);
    EXPECT_EQ(logs().count(skipped), 1u);
    EXPECT_TRUE(journal().isOpened(Name::Kv1));
    EXPECT_FALSE(journal().isOpened(Name::Su76)) << "the load replaces every flag";

    auto owner = unitsOwner();
    owner.clear_units_journal();
    ASSERT_TRUE(feature()->_load(owner));
    EXPECT_TRUE(journal().isOpened(Name::Kv1));
}

} // namespace
} // namespace units_test
