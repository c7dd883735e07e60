// The equipment and medal inventory: order, stacks, split, merge, the medal
// journal and loading the owner's inventory.
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Medal/medal_journal.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace inventory_test {

using gameAPI::Equip;
using gameAPI::Inventory;
using gameAPI::Medal;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

const std::string kDuplicateEquip = checkReport("!\"!Duplicate equip! Wtf?\"");
const std::string kDuplicateMedal = checkReport("!\"!Duplicate medal! Wtf?\"");

const Equip::Info kHelmet(Unit::Type::Tank, Unit::EquipSlot::Head, Equip::Tier::Rare, Unit::Faction::Germany,
                          true, 0);
const Medal::Info kOrder(Medal::Type(7), Medal::Tier::Rare, 0, 0);

class InventoryTest : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        Equip::initSystem(50);
        Medal::initSystem(80);
    }
    void TearDown() override {
        medal_logic::api::setMedalJournal(nullptr);
        ModelConfigTest::TearDown();
    }

    static std::shared_ptr<Equip> piece(uint32_t uid, uint32_t count = 1, uint32_t onUnit = 0) {
        auto equip = std::make_shared<Equip>();
        EXPECT_TRUE(equip->init(kHelmet.type, kHelmet.slot, kHelmet.tier, 0, kHelmet.faction, onUnit, uid));
        equip->setModifiedWithEmblem();
        equip->setCount(count);
        return equip;
    }
    static std::vector<uint32_t> equipUids(const Inventory& inventory) {
        std::vector<uint32_t> uids;
        for (const auto& equip : inventory.getEquipsIf([](const auto&) { return true; }))
            uids.push_back(equip->getUID());
        return uids;
    }

    Inventory mInventory;
};

TEST_F(InventoryTest, KeepsUidOrderAndRefusesDuplicates) {
    for (uint32_t uid : {7u, 3u, 5u})
        EXPECT_TRUE(mInventory.addEquip(piece(uid)));
    EXPECT_EQ(equipUids(mInventory), (std::vector<uint32_t>{3, 5, 7}));

    logs().expectLog(kDuplicateEquip);
    const auto first = mInventory.getEquip(5);
    EXPECT_FALSE(mInventory.addEquip(piece(5, 9)));
    EXPECT_EQ(mInventory.getEquip(5), first);
    EXPECT_EQ(logs().count(kDuplicateEquip), 1u);
    EXPECT_EQ(mInventory.getEquip(4), nullptr);

    Inventory other;
    other.addInventory(mInventory);
    EXPECT_EQ(other.getEquip(3), mInventory.getEquip(3)); // shared, not copied
}

TEST_F(InventoryTest, RemovingTakesACountOrTheWholeEntry) {
    const struct {
        uint32_t n;
        uint32_t left; // 0: erased
    } table[] = {{2, 3}, {5, 0}, {7, 0}, {0, 0}};
    for (const auto& row : table) {
        Inventory inventory;
        inventory.addEquip(piece(10, 5));
        inventory.removeEquip(10, row.n);
        const auto left = inventory.getEquip(10);
        EXPECT_EQ(left ? left->getCount() : 0u, row.left) << "n " << row.n;
    }
    const std::string missing = checkReport("!\"Equip not found, fail to remove it\"");
    logs().expectLog(missing);
    mInventory.removeEquip(99, 1);
    EXPECT_EQ(logs().count(missing), 1u);
}

TEST_F(InventoryTest, SplitTakesOneOffAndMergeJoinsTheLowerUid) {
    auto stack = piece(10, 4);
    stack->setGrade(0);
    mInventory.addEquip(stack);
    mInventory.splitEquip(10);
    ASSERT_NE(mInventory.getEquip(50), nullptr);
    EXPECT_EQ(mInventory.getEquip(10)->getCount(), 1u);
    EXPECT_EQ(mInventory.getEquip(50)->getCount(), 3u);
    EXPECT_TRUE(mInventory.getEquip(50)->getInfo() == kHelmet);
    EXPECT_EQ(mInventory.getEquip(50)->getGrade(), 0u);

    logs().expectLog(checkReport("count > 1u"));
    mInventory.splitEquip(10);
    EXPECT_TRUE(logs().contains(checkReport("count > 1u")));

    EXPECT_EQ(mInventory.mergeEquip(50), 10u);
    EXPECT_EQ(mInventory.getEquip(10)->getCount(), 4u);
    EXPECT_EQ(mInventory.getEquip(50), nullptr);

    mInventory.addEquip(piece(20, 1, 1001));
    auto graded = piece(30);
    graded->setGrade(1);
    mInventory.addEquip(graded);
    EXPECT_EQ(mInventory.mergeEquip(20), 20u);
    EXPECT_EQ(mInventory.mergeEquip(30), 30u);
    EXPECT_EQ(mInventory.mergeEquip(12345), 12345u); // no such item: nothing happens
    mInventory.mergeMedal(12345);
    EXPECT_EQ(mInventory.getEquip(10)->getCount(), 4u);
}

TEST_F(InventoryTest, ASplitWithoutAUidKeepsTheStack) {
    mInventory.addEquip(piece(10, 4));
    Equip::initSystem(0);
    logs().expectLog(checkReport("!\"Equip system is not initialized!\""));
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    mInventory.splitEquip(10);
    EXPECT_EQ(mInventory.getEquip(10)->getCount(), 4u);
    EXPECT_EQ(equipUids(mInventory).size(), 1u);
}

TEST_F(InventoryTest, AddingByDescriptionStacksAndSaturates) {
    EXPECT_TRUE(mInventory.addEquips(kHelmet, 2));
    EXPECT_TRUE(mInventory.addEquips(kHelmet, std::numeric_limits<uint32_t>::max()));
    ASSERT_EQ(equipUids(mInventory), (std::vector<uint32_t>{50}));
    EXPECT_EQ(mInventory.getEquip(50)->getCount(), std::numeric_limits<uint32_t>::max());

    // A graded description joins the plain stack of its kind; the next owner enter corrects it.
    Equip::Info graded = kHelmet;
    graded.grade = 2;
    mInventory.getEquip(50)->setCount(1);
    EXPECT_TRUE(mInventory.addEquips(graded, 1));
    EXPECT_EQ(equipUids(mInventory), (std::vector<uint32_t>{50}));
    EXPECT_EQ(mInventory.getEquip(50)->getCount(), 2u);

    EXPECT_FALSE(mInventory.addMedals(kOrder, 0));
    EXPECT_TRUE(mInventory.getMedalsIf([](const auto&) { return true; }).empty());
}

// Records the types the inventory opens.
struct JournalRecord : medal_logic::api::MedalJournalHook {
    std::vector<Medal::Type> opened;
    void open(Medal::Type type) override { opened.push_back(type); }
};

TEST_F(InventoryTest, OnlyANewStackOfTheMainInventoryOpensAJournalEntry) {
    JournalRecord journal;
    medal_logic::api::setMedalJournal(&journal);
    Inventory other;
    EXPECT_TRUE(other.addMedals(kOrder, 1));
    EXPECT_TRUE(journal.opened.empty());

    mInventory.setMain();
    EXPECT_TRUE(mInventory.addMedals(kOrder, 2));
    EXPECT_EQ(journal.opened, (std::vector<Medal::Type>{kOrder.type}));
    EXPECT_TRUE(mInventory.addMedals(kOrder, 3));
    EXPECT_EQ(journal.opened.size(), 1u);
    EXPECT_EQ(mInventory.findMedalStack(kOrder)->getCount(), 5u);

    medal_logic::api::setMedalJournal(nullptr);
    EXPECT_TRUE(mInventory.addMedals(Medal::Info(Medal::Type(8), Medal::Tier::Rare, 0, 0), 1));
}

TEST_F(InventoryTest, PiecesFromAPlistTakeConsecutiveUids) {
    plist::Element* root = plist::createElement(plist::tArray, nullptr, nullptr, false);
    plist::Elem array(root);
    for (const char* tier : {"rare", "no_such_tier", "epic"}) {
        plist::Elem item = array.addDict(nullptr);
        item.addInt("equip_type", 6);
        item.addString("tier", tier);
        item.addString("faction", "");
    }
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" name!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Equip::Tier\" \" enum value!!!\""));
    EXPECT_EQ(mInventory.addEquipsFromPlist(array, 1001, 900), 3u);
    EXPECT_EQ(equipUids(mInventory), (std::vector<uint32_t>{900, 902}));
    EXPECT_EQ(mInventory.getEquip(902)->getOnUnitId(), 1001u);
    plist::destroyElement(root);
}

TEST_F(InventoryTest, ItemsForAUnitAdvanceTheCallersCounter) {
    uint32_t counter = 300;
    EXPECT_TRUE(mInventory.addMedalForUnit(Medal::Type(3), Medal::Tier::Epic, 2, 1001, counter));
    EXPECT_EQ(counter, 301u);
    const auto medal = mInventory.getMedal(300);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->getGrade(), 2u);
    EXPECT_EQ(medal->getGradePoints(), 0u);
    EXPECT_EQ(medal->getOnUnitId(), 1001u);

    EXPECT_TRUE(mInventory.addEquipForUnit(Unit::Type::Tank, Equip::Tier::Common, 1, Unit::Faction::Ussr,
                                           1001, counter));
    EXPECT_EQ(counter, 302u);
    logs().expectLog(checkReport("!\"mInfo.grade\" \" greater than \" \"cfg_getMaxGrade(getTier())\""));
    EXPECT_FALSE(mInventory.addEquipForUnit(Unit::Type::Tank, Equip::Tier::Common, 9, Unit::Faction::Ussr,
                                            1001, counter));
    EXPECT_EQ(counter, 302u);
}

TEST_F(InventoryTest, TheOwnersInventoryLoadsWithItsEdgesReportedAndRoundTrips) {
    const auto enter = game_test::edgeOwnerFixture("enter_inventory.textproto");
    for (const char* text :
         {"!\"Invalid equip proto type!\"", "!\"Invalid equip proto slot!\"",
          "!\"Invalid \" \"Unit::Type\" \" enum value!!!\"", "!\"mCount\" \" less than \" \"1\"",
          "!\"Invalid proto_vantor::MedalTier enum value!!!\"", "!\"Invalid \" \"Tier\" \" enum value!!!\""})
        logs().expectLog(checkReport(text));
    logs().expectLog(kDuplicateEquip);
    logs().expectLog(kDuplicateMedal);
    mInventory.load(enter.profile().inventory());
    EXPECT_EQ(logs().count(kDuplicateEquip), 1u);
    EXPECT_EQ(logs().count(kDuplicateMedal), 1u);

    EXPECT_EQ(equipUids(mInventory), (std::vector<uint32_t>{3, 7, 12, 31, 40}));
    EXPECT_EQ(mInventory.getEquip(40)->getCount(), 4u);
    EXPECT_EQ(mInventory.getEquip(40)->getTier(), Equip::Tier::Common); // the first of the duplicates
    EXPECT_EQ(mInventory.getEquip(31)->getGradePoints(), 15u);
    EXPECT_TRUE(mInventory.getEquip(31)->isModifiedWithEmblem());
    EXPECT_EQ(mInventory.getEquip(7)->getOnUnitId(), 1001u);
    EXPECT_EQ(mInventory.getMedalsIf([](const auto&) { return true; }).size(), 3u);
    EXPECT_EQ(mInventory.getMedal(21)->getGradePoints(), 25u);
    EXPECT_EQ(mInventory.getMedal(60)->getType(), Medal::Type(7));

    proto_vantor::Inventory saved;
    ASSERT_TRUE(mInventory.save(&saved));
    Inventory reloaded;
    reloaded.load(saved);
    proto_vantor::Inventory savedAgain;
    ASSERT_TRUE(reloaded.save(&savedAgain));
    EXPECT_EQ(saved.SerializeAsString(), savedAgain.SerializeAsString());
    EXPECT_EQ(saved.equipments().equipments_size(), 5);
    EXPECT_EQ(saved.medals().medals_size(), 3);
}

} // namespace inventory_test
