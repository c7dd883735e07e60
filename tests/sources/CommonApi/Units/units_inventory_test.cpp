// The units inventory: loading the owner fixtures with what the units wear,
// the capacity and slots of the main inventory, adding, removing, owner
// marks, the units journal and the strongest unit of a kind.
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace units_inventory_test {

using gameAPI::Unit;
using gameAPI::UnitsInventory;
using test_support::checkReport;
using test_support::logs;
using Name = Unit::Name;
using Tier = Unit::Tier;

class UnitsInventoryTest : public game_test::CommanderConfigTest {
protected:
    // A real unit with the next uid.
    static Unit make(Name name, uint32_t level = 1) {
        Unit unit;
        EXPECT_TRUE(unit.init(name, Tier::Common, level, false));
        return unit;
    }

    // An inventory of `count` fresh units and `slots` slots.
    static void fill(UnitsInventory& inventory, uint32_t count, uint32_t slots) {
        proto_vantor::Units message;
        message.set_unit_slots(slots);
        for (uint32_t i = 0; i < count; ++i) {
            proto_vantor::Unit* unit = message.add_units();
            unit->set_unit_id(1 + i);
            unit->mutable_unit_info()->set_unit_type(proto_vantor::T_34);
            unit->mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
            unit->mutable_unit_info()->set_level(1);
        }
        inventory.load(message, nullptr);
    }

    static std::vector<uint32_t> uidsOf(const UnitsInventory& inventory) {
        std::vector<uint32_t> uids;
        for (const auto& unit : inventory.getUnits())
            uids.push_back(unit->getUID());
        return uids;
    }
};

// 25 units in shuffled order come back ascending, the three wearers linked
// to their pieces and medals, and the uid counters stay at the base.
TEST_F(UnitsInventoryTest, TheTypicalStateLoadsInUidOrder) {
    const auto typical =
        game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("collections_typical.textproto");
    Unit::initSystem(typical.profile().units().base_uid());
    gameAPI::Inventory worn;
    worn.load(typical.profile().inventory());
    UnitsInventory inventory;
    inventory.load(typical.profile().units(), &worn);

    std::vector<uint32_t> expected(25);
    for (uint32_t i = 0; i < 25; ++i)
        expected[i] = 101 + i;
    EXPECT_EQ(uidsOf(inventory), expected);
    EXPECT_EQ(Unit::getLastUID(false), 126u);
    EXPECT_EQ(Unit::getLastUID(true), 126u);
    EXPECT_EQ(inventory.getUnitSlots(), 30u);
    EXPECT_EQ(inventory.getFreeSlots(), 5u);

    const auto tank = inventory.getUnit(103);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->getEquipUid(Unit::EquipSlot::Head), 601u);
    EXPECT_EQ(tank->getEquipUid(Unit::EquipSlot::Weapon), 602u);
    EXPECT_EQ(tank->getMedalUid(Unit::MedalSlot::Defence), 701u);
    EXPECT_EQ(tank->getMedalUid(Unit::MedalSlot::Attack), 702u);
    EXPECT_EQ(inventory.getUnit(111)->getEquipUid(Unit::EquipSlot::Body), 603u);
    EXPECT_EQ(inventory.getUnit(111)->getMedalUid(Unit::MedalSlot::Attack), 703u);
    EXPECT_EQ(inventory.getUnit(120)->getEquipUid(Unit::EquipSlot::Weapon), 605u);
    EXPECT_EQ(inventory.getUnit(120)->getMedalUid(Unit::MedalSlot::Defence), 704u);
    EXPECT_EQ(inventory.getUnit(104)->getEquipUid(Unit::EquipSlot::Head), 0u);
    EXPECT_EQ(inventory.getUnit(100), nullptr);
    EXPECT_EQ(inventory.getUnit(126), nullptr);
    EXPECT_TRUE(inventory.getUnit(108)->isLocked());

    const auto tanks = inventory.getUnitsIf([](const auto& u) { return u->getName() == Name::T34; });
    ASSERT_GE(tanks.size(), 2u);
    EXPECT_TRUE(std::is_sorted(tanks.begin(), tanks.end(),
                               [](const auto& a, const auto& b) { return a->getUID() < b->getUID(); }));
    EXPECT_FALSE(tank->isOwnerUnit()) << "not main yet";
}

TEST_F(UnitsInventoryTest, TheEdgeStateKeepsTheFirstOfADuplicate) {
    const auto edge = game_test::edgeOwnerFixture("collections_edge.textproto");
    const std::string skipped = checkReport("!\"Fail to load unit, skip it...\"");
    const std::string duplicate = checkReport("!\"!Duplicate unit! Wtf?\"");
    logs().expectLog(skipped);
    logs().expectLog(duplicate);
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    UnitsInventory inventory;
    inventory.load(edge.profile().units(), nullptr);
    EXPECT_EQ(uidsOf(inventory), (std::vector<uint32_t>{29, 31}));
    EXPECT_EQ(inventory.getUnit(31)->getName(), Name::Kv1);
    EXPECT_EQ(logs().count(skipped), 2u);
    EXPECT_EQ(logs().count(duplicate), 1u);
}

TEST_F(UnitsInventoryTest, TheCapacityBindsOnlyTheMainInventory) {
    UnitsInventory over;
    fill(over, 10, 8);
    over.setMain();
    EXPECT_EQ(over.getFreeSlots(), 0u) << "no wrap";
    EXPECT_FALSE(over.canAddUnits(0));

    UnitsInventory other;
    EXPECT_TRUE(other.canAddUnits(5));
    EXPECT_TRUE(other.addUnit(make(Name::T34)));

    UnitsInventory main;
    fill(main, 20, 20);
    main.setMain();
    const std::string full = checkReport("!\"Attempt to add unit to full inventory!\"");
    logs().expectLog(full);
    EXPECT_FALSE(main.addUnit(make(Name::Panther)));
    main.addUnitSlots(1);
    EXPECT_TRUE(main.addUnit(make(Name::Panther)));
    EXPECT_FALSE(main.addUnit(make(Name::Panther)));
    EXPECT_EQ(logs().count(full), 2u);
    EXPECT_EQ(main.getUnits().size(), 21u);
}

TEST_F(UnitsInventoryTest, SlotsAreBoughtOneToAHundredAtATime) {
    UnitsInventory inventory;
    fill(inventory, 0, 20);
    const std::string notMain = checkReport("!\"Fail to \" \"mIsMain\"\" !!!\"");
    logs().expectLog(notMain);
    inventory.addUnitSlots(5);
    EXPECT_EQ(inventory.getUnitSlots(), 20u);

    inventory.setMain();
    const std::string low = checkReport("!\"amount\" \" less than \" \"1\"");
    const std::string high = checkReport("!\"amount\" \" greater than \" \"100\"");
    logs().expectLog(low);
    logs().expectLog(high);
    inventory.addUnitSlots(0);
    inventory.addUnitSlots(101);
    EXPECT_EQ(inventory.getUnitSlots(), 20u);
    EXPECT_EQ(logs().count(low), 1u);
    EXPECT_EQ(logs().count(high), 1u);
    EXPECT_TRUE(logs().contains("value '101'"));
    inventory.addUnitSlots(100);
    EXPECT_EQ(inventory.getUnitSlots(), 120u);

    UnitsInventory huge;
    fill(huge, 1, std::numeric_limits<uint32_t>::max() - 10);
    huge.setMain();
    huge.addUnitSlots(100);
    EXPECT_EQ(huge.getUnitSlots(), std::numeric_limits<uint32_t>::max()) << "saturates";
    EXPECT_FALSE(huge.canAddUnits(std::numeric_limits<uint32_t>::max())) << "no wrap of the sum";
}

TEST_F(UnitsInventoryTest, AddingAnotherInventoryIsAllOrNothing) {
    UnitsInventory others;
    for (Name name : {Name::T34, Name::Panther, Name::Kv1})
        others.addUnit(make(name));
    UnitsInventory main;
    fill(main, 1, 3);
    main.setMain();
    const std::string noRoom =
        checkReport("!\"Fail to \" \"canAddUnits((uint)other.mUnits.size())\"\" !!!\"");
    logs().expectLog(noRoom);
    main.addUnits(others);
    EXPECT_EQ(main.getUnits().size(), 1u);
    EXPECT_EQ(logs().count(noRoom), 1u);

    main.addUnitSlots(1);
    main.addUnits(others);
    EXPECT_EQ(uidsOf(main), (std::vector<uint32_t>{1, 100, 101, 102}));
    EXPECT_EQ(others.getUnits().size(), 3u) << "copied, not moved";
    EXPECT_NE(main.getUnit(100).get(), others.getUnit(100).get());

    UnitsInventory both;
    both.addUnits(main);
    both.addUnits(others);
    logs().expectLog(checkReport("!\"!Duplicate unit! Wtf?\""));
    EXPECT_EQ(both.getUnits().size(), 4u) << "the second copies are duplicates";
}

TEST_F(UnitsInventoryTest, RemovingKeepsTheOrder) {
    UnitsInventory inventory;
    fill(inventory, 5, 5);
    EXPECT_TRUE(inventory.removeUnit(3));
    const std::string missing = checkReport("!\"Unit not found, fail to remove it!\"");
    logs().expectLog(missing);
    EXPECT_FALSE(inventory.removeUnit(3));
    EXPECT_FALSE(inventory.removeUnit(99));
    EXPECT_EQ(logs().count(missing), 2u);
    EXPECT_EQ(uidsOf(inventory), (std::vector<uint32_t>{1, 2, 4, 5}));
}

// The main inventory marks every unit as the owner's, the later ones too,
// and tells the journal the kind of each unit it adds; another inventory
// does neither.
TEST_F(UnitsInventoryTest, TheMainInventoryMarksOwnerUnitsAndReportsKinds) {
    UnitsInventory inventory;
    fill(inventory, 3, 10);
    inventory.setMain();
    for (const auto& unit : inventory.getUnits())
        EXPECT_TRUE(unit->isOwnerUnit());
    EXPECT_TRUE(logic->unitsObtained.empty()) << "setMain reports nothing";

    for (Name name : {Name::Panther, Name::Panther, Name::Kv1})
        ASSERT_TRUE(inventory.addUnit(make(name)));
    for (const auto& unit : inventory.getUnits())
        EXPECT_TRUE(unit->isOwnerUnit());
    EXPECT_EQ(logic->unitsObtained, (std::vector<Name>{Name::Panther, Name::Panther, Name::Kv1}));

    UnitsInventory other;
    ASSERT_TRUE(other.addUnit(make(Name::Tiger)));
    EXPECT_FALSE(other.getUnits().front()->isOwnerUnit());
    EXPECT_EQ(logic->unitsObtained.size(), 3u);

    units_logic::api::setUnitObtainedHook(nullptr);
    EXPECT_TRUE(inventory.addUnit(make(Name::Tiger))) << "no units logic, no journal";
}

TEST_F(UnitsInventoryTest, TheStrongestUnitOfAKind) {
    gameAPI::power_calc::init();
    UnitsInventory inventory;
    for (uint32_t level : {5u, 40u, 12u})
        inventory.addUnit(make(Name::T34, level));
    inventory.addUnit(make(Name::Panther, 90));
    const auto best = inventory.getUnitBetterByPower(Name::T34, 0);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getLevel(), 40u);
    const uint32_t power = best->getPower(0, Tier::Num);
    ASSERT_GT(power, 0u);
    EXPECT_EQ(inventory.getUnitBetterByPower(Name::T34, power), best);
    EXPECT_EQ(inventory.getUnitBetterByPower(Name::T34, power + 1), nullptr);
    EXPECT_EQ(inventory.getUnitBetterByPower(Name::Tiger, 0), nullptr);
}

} // namespace units_inventory_test
