// The unit model: enumerations and their names, uid counters, loading and
// saving protocol units with what they wear, and level changes.
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace unit_test {

using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using Name = Unit::Name;
using Tier = Unit::Tier;

const std::string kInvalidName = checkReport("!\"Invalid \" \"Name\" \" enum value!!!\"");

gameAPI::Inventory inventoryOf(const proto_vantor::Inventory& message) {
    gameAPI::Inventory inventory;
    inventory.load(message);
    return inventory;
}

TEST(UnitModel, AFreshUnitHasNothing) {
    const Unit unit;
    EXPECT_EQ(static_cast<int>(unit.getName()), 78);
    EXPECT_EQ(static_cast<int>(unit.getTier()), 115);
    EXPECT_EQ(unit.getLevel(), 0u);
    EXPECT_EQ(unit.getUID(), 0u);
    EXPECT_FALSE(unit.isValid());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(unit.getEquip(Unit::EquipSlot(slot)), nullptr);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(unit.getMedal(Unit::MedalSlot(slot)), nullptr);
}

TEST(UnitModel, NamesAndTheirTables) {
    std::set<std::string> names;
    for (int i = 0; i < 78; ++i) {
        const char* name = Unit::nameToString(Name(i));
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(Unit::nameFromString(name), Name(i));
        EXPECT_EQ(Unit::nameFromProto(i + 1), Name(i));
    }
    for (int i = 0; i < 115; ++i)
        EXPECT_EQ(Unit::tierFromString(Unit::tierToString(Tier(i))), Tier(i)) << i;
    EXPECT_STREQ(Unit::tierToString(Tier(14)), "ascended_5");
    EXPECT_STREQ(Unit::tierToString(Tier(16)), "ascended_plus_1");
    EXPECT_STREQ(Unit::tierToString(Tier(114)), "ascended_plus_99");
    EXPECT_EQ(Unit::getTypeByName(Unit::nameFromString("katyusha")), Unit::Type::Artillery);
    EXPECT_EQ(Unit::getFactionByName(Unit::nameFromString("wyllis")), Unit::Faction::America);
    EXPECT_EQ(Unit::getTypeByName(Name::Headquarters), Unit::Type::Num);
    EXPECT_EQ(Unit::getFactionByName(Name::Num), Unit::Faction::Num);

    size_t fighting = 0;
    for (int type = 0; type < 3; ++type) {
        const auto& list = Unit::getNamesByType(Unit::Type(type));
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        for (Name name : list)
            EXPECT_EQ(Unit::getTypeByName(name), Unit::Type(type));
        fighting += list.size();
    }
    EXPECT_EQ(fighting, 73u);

    EXPECT_EQ(Unit::auraToString(Unit::auraFromProto(12)), String("aura_dec_debuff_time"));
    EXPECT_EQ(Unit::auraToString(Unit::auraFromProto(1)), String("aura_add_hp_restore"));
    EXPECT_EQ(Unit::attributeFromString("DPSCoefUSSR"), Unit::Attribute(23));
    EXPECT_EQ(Unit::factionFromString(""), Unit::Faction::Num) << "without a report";

    const std::string unknown = checkReport("!\"Invalid \" \"Tier\" \" name!\"");
    logs().expectLog(unknown);
    EXPECT_EQ(Unit::tierFromString(nullptr), Tier::Num);
    EXPECT_TRUE(logs().contains("null"));
}

TEST(UnitModel, HighestLevelPerTier) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"common", 100},    {"epic", 100},       {"epic_plus", 120},
        {"legendary", 140}, {"ascended_4", 300}, {"ascended_plus_99", 2320},
    };
    for (const auto& [tier, level] : cases)
        EXPECT_EQ(Unit::cfg_MaxLevel(Unit::tierFromString(tier)), level) << tier;
    const std::string report = checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\"");
    logs().expectLog(report);
    EXPECT_EQ(Unit::cfg_MaxLevel(Tier::Num), 0u);
}

TEST(UnitModel, SummonFactionsCycle) {
    using F = Unit::Faction;
    EXPECT_EQ(Unit::getNextSummonFaction(F::UnitedKingdom), F::America);
    EXPECT_EQ(Unit::getNextSummonFaction(F::America), F::Ussr);
    EXPECT_EQ(Unit::getNextSummonFaction(F::Ussr), F::Germany);
    EXPECT_EQ(Unit::getNextSummonFaction(F::Germany), F::UnitedKingdom);
    EXPECT_EQ(Unit::getNextSummonFaction(F::Random), F::UnitedKingdom);
}

TEST(UnitModel, UidsComeFromTwoCountersThatLoadsCanRaise) {
    Unit::initSystem(0);
    Unit early;
    const std::string uninitialised = checkReport("!\"Units system is not initialized!\"");
    logs().expectLog(uninitialised);
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    EXPECT_FALSE(early.init(Name::T34, Tier::Common, 1, false));
    EXPECT_EQ(early.getUID(), 0u);
    EXPECT_EQ(logs().count(uninitialised), 1u);

    Unit::initSystem(1000);
    Unit first, second, temporary;
    ASSERT_TRUE(first.init(Name::T34, Tier::Common, 1, false));
    ASSERT_TRUE(second.init(Name::Panther, Tier::Rare, 5, false));
    ASSERT_TRUE(temporary.init(Name::Barricade, Tier::Common, 0, true)) << "temporary units take any level";
    EXPECT_EQ(first.getUID(), 1000u);
    EXPECT_EQ(second.getUID(), 1001u);
    EXPECT_EQ(temporary.getUID(), 1000u);

    proto_vantor::Unit message;
    message.set_unit_id(5000);
    message.mutable_unit_info()->set_unit_type(proto_vantor::T_34);
    message.mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
    message.mutable_unit_info()->set_level(3);
    Unit kept;
    ASSERT_TRUE(kept.load(message, nullptr, false));
    EXPECT_EQ(Unit::getLastUID(false), 1002u) << "a load without raising leaves the counters";
    Unit raised;
    ASSERT_TRUE(raised.load(message, nullptr, true));
    EXPECT_EQ(Unit::getLastUID(false), 5001u);
    EXPECT_EQ(Unit::getLastUID(true), 5001u);

    const std::string again = checkReport("!\"mUID\" \" greater than \" \"UID_INVALID\"");
    logs().expectLog(again);
    EXPECT_FALSE(raised.init(Name::T34, Tier::Common, 1, false));
    EXPECT_FALSE(raised.load(message, nullptr, false));
    EXPECT_EQ(logs().count(again), 2u);
}

TEST(UnitModel, InitRefusesLevelsOutsideTheTier) {
    Unit::initSystem(10);
    Unit zero, tooHigh;
    const std::string low = checkReport("!\"level\" \" less than \" \"1\"");
    const std::string high = checkReport("!\"level\" \" greater than \" \"cfg_MaxLevel(tier)\"");
    logs().expectLog(low);
    logs().expectLog(high);
    EXPECT_FALSE(zero.init(Name::T34, Tier::Common, 0, false));
    EXPECT_FALSE(tooHigh.init(Name::T34, Tier::Common, 101, false));
    EXPECT_EQ(logs().count(low), 1u);
    EXPECT_EQ(logs().count(high), 1u);
}

// The edge owner state: kinds 0 and 79 fail, a listed piece worn by another
// unit is not linked, and saving gives back what was loaded.
TEST(UnitModel, LoadingTheEdgeOwnerState) {
    const auto edge = game_test::edgeOwnerFixture("enter_edge.textproto");
    const gameAPI::Inventory inventory = inventoryOf(edge.profile().inventory());
    Unit::initSystem(edge.profile().units().base_uid());
    const auto& units = edge.profile().units().units();
    ASSERT_EQ(units.size(), 4);

    logs().expectLog(kInvalidName);
    for (int i : {0, 1}) {
        Unit unit;
        EXPECT_FALSE(unit.load(units[i], &inventory, false)) << units[i].unit_info().unit_type();
        EXPECT_EQ(unit.getUID(), 0u);
    }
    EXPECT_EQ(logs().count(kInvalidName), 2u);
    EXPECT_TRUE(logs().contains("value '-1'"));
    EXPECT_TRUE(logs().contains("value '78'"));

    Unit listsAnother;
    ASSERT_TRUE(listsAnother.load(units[2], &inventory, false));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(listsAnother.getEquip(Unit::EquipSlot(slot)), nullptr) << "301 is worn by unit 22";

    Unit wearer;
    ASSERT_TRUE(wearer.load(units[3], &inventory, false));
    EXPECT_EQ(wearer.getEquipUid(Unit::EquipSlot::Weapon), 301u);
    EXPECT_EQ(wearer.getEquipUid(Unit::EquipSlot::Head), 302u);
    EXPECT_EQ(wearer.getMedalUid(Unit::MedalSlot::Attack), 401u);
    EXPECT_TRUE(wearer.isLocked());

    proto_vantor::Unit saved;
    ASSERT_TRUE(wearer.save(&saved));
    proto_vantor::Unit expected = units[3];
    // Equipment in slot order (head 302, weapon 301), then the medal.
    expected.clear_dressed_equipment_ids();
    for (uint32_t uid : {302u, 301u, 401u})
        expected.add_dressed_equipment_ids(uid);
    std::string difference;
    google::protobuf::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&difference);
    EXPECT_TRUE(differencer.Compare(expected, saved)) << difference;
}

TEST(UnitModel, WithoutAnInventoryListedPiecesAreReportedAndLeftOff) {
    proto_vantor::Unit message;
    message.set_unit_id(7);
    message.mutable_unit_info()->set_unit_type(proto_vantor::T_34);
    message.mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
    message.add_dressed_equipment_ids(3);
    const std::string report =
        checkReport("info.dressed_equipment_ids_size() == 0 || usedInventory != nullptr");
    logs().expectLog(report);
    Unit unit;
    EXPECT_TRUE(unit.load(message, nullptr, false));
    EXPECT_EQ(unit.getUID(), 7u);
    EXPECT_EQ(logs().count(report), 1u);
}

TEST(UnitModel, BoostingRaisesTheLevelUpToTheTiersMaximum) {
    Unit::initSystem(100);
    const struct {
        uint32_t level;
        uint32_t boost;
        uint32_t after;
        bool boosted;
    } cases[] = {{40, 50, 50, true}, {80, 50, 80, false}, {40, 150, 100, true}};
    for (const auto& c : cases) {
        Unit unit;
        ASSERT_TRUE(unit.init(Name::T34, Tier::Common, c.level, false));
        unit.boostLevel(c.boost);
        EXPECT_EQ(unit.getLevel(), c.after) << c.level << " boosted to " << c.boost;
        EXPECT_EQ(unit.isLevelBoosted(), c.boosted);
    }
}

TEST(UnitModel, SettersNeedAUid) {
    Unit fresh;
    const std::string report = checkReport("!\"mUID\" \" less than \" \"UID_MIN\"");
    logs().expectLog(report);
    EXPECT_FALSE(fresh.setLevel(5));
    EXPECT_FALSE(fresh.setLocked(true));
    EXPECT_EQ(logs().count(report), 2u);

    Unit::initSystem(100);
    Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, Tier::Common, 10, false));
    const std::string above =
        checkReport("!\"newLevel\" \" greater than \" \"cfg_MaxLevel((Tier)mTier.getValue())\"");
    logs().expectLog(above);
    EXPECT_FALSE(unit.setLevel(101));
    EXPECT_TRUE(unit.setTier(Tier::EpicPlus));
    EXPECT_TRUE(unit.setLevel(120));
    EXPECT_EQ(unit.getLevel(), 120u);
}

} // namespace unit_test
