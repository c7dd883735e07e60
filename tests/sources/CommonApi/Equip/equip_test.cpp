// Equipment: protocol and plist forms, upgrade costs, highest grade and tier,
// attribute values and stacking.
#include "sources/CommonApi/Equip/Equip.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace equip_test {

using gameAPI::Equip;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using Tier = Equip::Tier;

const std::string kGradeCheck = checkReport("!\"Fail to \" \"grade < maxGrade\"\" !!!\"");

class EquipConfigs : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        game_test::sendConfigsApplied({57});
    }
    static void setFactionBonus(int value) {
        auto* bonus = plist::Elem(config::get(58)).getElem("faction_bonus").get();
        static_cast<plist::Int*>(bonus)->setValue(value);
    }
};

proto_vantor::EquipmentInfo infoMessage(int equipType, int tier, int faction) {
    proto_vantor::EquipmentInfo message;
    message.set_equip_type(static_cast<proto_vantor::EquipType>(equipType));
    message.set_tier(static_cast<proto_vantor::EquipmentTier>(tier));
    message.set_faction(static_cast<proto_vantor::Faction>(faction));
    return message;
}

TEST(EquipProtocol, EquipTypesTiersAndFactions) {
    Equip::Info info;
    EXPECT_TRUE(info.load(infoMessage(5, 1, 0)));
    EXPECT_EQ(info.type, Unit::Type::Tank);
    EXPECT_EQ(info.slot, Unit::EquipSlot::Head);
    EXPECT_STREQ(Equip::tierToString(info.tier), "crude");
    EXPECT_EQ(info.faction, Unit::Faction::Num);
    proto_vantor::EquipmentInfo written;
    EXPECT_TRUE(info.save(&written));
    EXPECT_EQ(written.faction(), 0);
    EXPECT_EQ(written.equip_type(), 5);
    EXPECT_EQ(written.tier(), 1);

    EXPECT_TRUE(info.load(infoMessage(12, 111, 1)));
    EXPECT_EQ(info.type, Unit::Type::Artillery);
    EXPECT_EQ(info.slot, Unit::EquipSlot::Weapon);
    EXPECT_STREQ(Equip::tierToString(info.tier), "ascended_plus_99");
    EXPECT_EQ(info.faction, Unit::Faction::Ussr);
}

TEST(EquipProtocol, OutOfRangeTypesAndTiersFailTheLoad) {
    const std::string type = checkReport("!\"Invalid equip proto type!\"");
    const std::string slot = checkReport("!\"Invalid equip proto slot!\"");
    const std::string unitType = checkReport("!\"Invalid \" \"Unit::Type\" \" enum value!!!\"");
    const std::string tier = checkReport("!\"Invalid \" \"Equip::Tier\" \" enum value!!!\"");
    for (const auto& text : {type, slot, unitType, tier})
        logs().expectLog(text);
    Equip::Info info;
    EXPECT_FALSE(info.load(infoMessage(0, 2, 0)));
    EXPECT_EQ(logs().count(type), 1u);
    EXPECT_EQ(logs().count(slot), 1u);
    EXPECT_EQ(info.type, Unit::Type::Num);

    EXPECT_FALSE(info.load(infoMessage(1, 0, 0)));
    EXPECT_EQ(info.tier, Tier::Num);
    EXPECT_EQ(logs().count(tier), 2u); // tierFromProto, then the field check
}

TEST(EquipProtocol, PiecesReadCountZeroAsOneAndRoundTrip) {
    proto_vantor::Equipment message;
    *message.mutable_equipment_info() = infoMessage(7, 3, 2);
    message.mutable_equipment_info()->set_grade(1);
    message.set_equipment_id(42);
    message.set_grade_points(9);
    message.set_on_unit_id(8);
    Equip piece;
    ASSERT_TRUE(piece.load(message));
    EXPECT_EQ(piece.getCount(), 1u);
    proto_vantor::Equipment written;
    ASSERT_TRUE(piece.save(&written));
    message.set_count(1);
    EXPECT_EQ(written.SerializeAsString(), message.SerializeAsString());

    const std::string again = checkReport("!\"mUID\" \" greater than \" \"UID_INVALID\"");
    logs().expectLog(again);
    EXPECT_FALSE(piece.load(message));
    EXPECT_TRUE(logs().contains(again));
    EXPECT_TRUE(logs().contains("value '42'"));
}

TEST_F(EquipConfigs, GradesAndUpgradeCosts) {
    EXPECT_EQ(Equip::cfg_getMaxGrade(Tier::Common), 3u);
    EXPECT_EQ(Equip::cfg_getTierPoints(Tier::Crude), 50u);
    EXPECT_EQ(Equip::cfg_getTierMoney(Tier::Crude), 500u);
    EXPECT_EQ(Equip::cfg_getGradePoints(Tier::Common, 0), 10u);
    EXPECT_EQ(Equip::cfg_getGradePoints(Tier::Common, 2), 30u);
    EXPECT_EQ(Equip::cfg_getGradeMoney(Tier::Common, 2), 0u); // an ordinary answer
    logs().expectLog(kGradeCheck);
    EXPECT_EQ(Equip::cfg_getGradePoints(Tier::Common, 3), 0u);
    EXPECT_EQ(logs().count(kGradeCheck), 1u);

    const std::string tooMany = checkReport("!\"maxGrade\" \" greater than \" \"10\"");
    logs().expectLog(tooMany);
    EXPECT_EQ(Equip::cfg_getMaxGrade(Equip::tierFromString("ascended_plus_5")), 0u);
    EXPECT_TRUE(logs().contains(tooMany));
    EXPECT_TRUE(logs().contains("value '11'"));

    const std::string lastTier = checkReport("!\"Fail to \" \"tier < maxTier\"\" !!!\"");
    logs().expectLog(lastTier);
    EXPECT_EQ(Equip::cfg_getTierPoints(Tier(110)), 0u);
    EXPECT_TRUE(logs().contains(lastTier));
}

TEST_F(EquipConfigs, HighestReachableTierFollowsTheUpgradeChain) {
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier::Common), Tier::RarePlus);
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier::EpicPlus), Tier::HeroicPlus);
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier(110)), Tier(110));

    // A config update is seen once event 31 names config 57.
    auto epic = plist::Elem(config::get(57)).getElem("points_for_upgrade").getElem("epic");
    static_cast<plist::Int*>(epic.getElemAt(0).get())->setValue(40);
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier::Common), Tier::RarePlus);
    game_test::sendConfigsApplied({58});
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier::Common), Tier::RarePlus);
    game_test::sendConfigsApplied({57});
    EXPECT_EQ(Equip::cfg_getMaxTier(Tier::Common), Tier::HeroicPlus);
}

TEST_F(EquipConfigs, FactionBonusIsAPercentUpTo1000) {
    setFactionBonus(25);
    EXPECT_FLOAT_EQ(Equip::getFactionBonus(), 0.25f);
    const std::string above = checkReport("!\"bonusValue\" \" greater than \" \"1000\"");
    logs().expectLog(above);
    setFactionBonus(1001);
    EXPECT_EQ(Equip::getFactionBonus(), 0.f);
    EXPECT_TRUE(logs().contains("value '1001'"));
}

TEST_F(EquipConfigs, AttributeValuesWithAndWithoutTheFaction) {
    auto piece = [](bool emblem) {
        Equip equip;
        Equip::initSystem(100);
        EXPECT_TRUE(equip.init(Equip::Info(Unit::Type::Tank, Unit::EquipSlot::Head, Tier::Common,
                                           Unit::Faction::Ussr, emblem, 0)));
        return equip;
    };
    EXPECT_EQ(piece(true).getAttributeValue(Unit::Attribute::Hp, true), 115.f);
    EXPECT_EQ(piece(true).getAttributeValue(Unit::Attribute::Hp, false), 110.f);
    EXPECT_EQ(piece(false).getAttributeValue(Unit::Attribute::Hp, true), 100.f);
    EXPECT_EQ(piece(true).getAttributeValue(Unit::Attribute::Armor, true), 5.f);
    EXPECT_EQ(Equip::getAttributeValue(Unit::Type::Tank, Unit::EquipSlot::Head, Tier::Common, 0,
                                       Unit::Attribute::Hp, Unit::Faction::Ussr, true, false),
              5.f);

    Unit::Attribute raised = Unit::Attribute::Num;
    EXPECT_EQ(Equip::getFactionBonusAttribute(piece(true).getInfo(), 1, Unit::Faction::Germany, raised),
              7.5f);
    EXPECT_EQ(raised, Unit::Attribute::Dps);
}

// The faction part of hp and dps is one single-precision fused multiply-add;
// Python's exact fractions, rounded once to float32, give the expected bits.
TEST_F(EquipConfigs, FactionScaledValuesMatchAFloat32Oracle) {
    const std::vector<int> bonuses = {1, 3, 7, 10, 13, 25, 33, 77, 99, 333, 999};
    const std::string script =
        "import struct\nfrom fractions import Fraction as F\n"
        "f32=lambda x: struct.unpack('f', struct.pack('f', x))[0]\n"
        "for b in [1,3,7,10,13,25,33,77,99,333,999]:\n"
        "  k=f32(f32(b)*f32(0.01))\n"
        "  for hp in (100.0, 120.0):\n"
        "    print(struct.unpack('I', struct.pack('f', float(F(hp)*F(k)+F(hp))))[0])\n";
    const auto result = oracle::run("/usr/bin/python3 -c \"" + script + "\"");
    ASSERT_EQ(result.status, 0);
    std::istringstream expected(result.out);
    for (int bonus : bonuses) {
        setFactionBonus(bonus);
        for (uint32_t grade : {0u, 1u}) {
            uint32_t bits = 0;
            ASSERT_TRUE(expected >> bits);
            const float value =
                Equip::getAttributeValue(Unit::Type::Tank, Unit::EquipSlot::Head, Tier::Common, grade,
                                         Unit::Attribute::Hp, Unit::Faction::Ussr, false, false);
            uint32_t actual = 0;
            std::memcpy(&actual, &value, sizeof actual);
            EXPECT_EQ(actual, bits) << "bonus " << bonus << " grade " << grade;
        }
    }
}

TEST_F(EquipConfigs, StackingNeedsAPlainUnwornPiece) {
    Equip::initSystem(10);
    const Equip::Info info(Unit::Type::Infantry, Unit::EquipSlot::Body, Tier::Rare, Unit::Faction::Num, false,
                           0);
    auto make = [&info] {
        auto equip = std::make_shared<Equip>();
        EXPECT_TRUE(equip->init(info));
        return equip;
    };
    auto plain = make(), other = make();
    EXPECT_TRUE(plain->isStackable());
    EXPECT_TRUE(plain->canStackWith(other));
    EXPECT_FALSE(plain->canStackWith(plain));

    auto worn = make(), graded = make(), pointed = make();
    worn->setOnUnit(5);
    graded->setGrade(1);
    pointed->setGradePoints(3);
    for (const auto& piece : {worn, graded, pointed}) {
        EXPECT_FALSE(piece->isStackable());
        EXPECT_FALSE(plain->canStackWith(piece));
    }
}

TEST_F(EquipConfigs, InitBeforeTheSystemReportsAndLeavesThePieceFresh) {
    Equip::initSystem(0);
    const std::string notReady = checkReport("!\"Equip system is not initialized!\"");
    const std::string belowMin = checkReport("!\"uid\" \" less than \" \"UID_MIN\"");
    logs().expectLog(notReady);
    logs().expectLog(belowMin);
    Equip piece;
    EXPECT_FALSE(piece.init(
        Equip::Info(Unit::Type::Tank, Unit::EquipSlot::Head, Tier::Crude, Unit::Faction::Num, false, 0)));
    EXPECT_EQ(logs().count(notReady), 1u);
    EXPECT_EQ(logs().count(belowMin), 1u);
    EXPECT_EQ(piece.getUID(), 0u);
    EXPECT_EQ(piece.getTier(), Tier::Num);
}

TEST(EquipKeys, TypeAndSlotKeys) {
    Unit::Type type = Unit::Type::Num;
    Unit::EquipSlot slot = Unit::EquipSlot::Num;
    EXPECT_TRUE(Equip::parseTypeAndSlot("infantry_head", type, slot));
    EXPECT_EQ(type, Unit::Type::Infantry);
    EXPECT_EQ(slot, Unit::EquipSlot::Head);
    EXPECT_FALSE(Equip::parseTypeAndSlot("infantry", type, slot));
}

} // namespace equip_test
