// Medals: types and their classification, protocol tiers, configs and stacking.
#include "sources/CommonApi/Medal/Medal.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace medal_test {

using gameAPI::Medal;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using Tier = Medal::Tier;
using Type = Medal::Type;

class MedalConfigs : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        Medal::initSystem(700);
    }
};

// The names as the classification table gives them.
constexpr const char* kNames[] = {
    "arta_orden_def_1",     "arta_orden_def_2",     "arta_orden_atk_1",     "arta_orden_atk_2",
    "tank_orden_def_1",     "tank_orden_def_2",     "tank_orden_atk_1",     "tank_orden_atk_2",
    "infantry_orden_def_1", "infantry_orden_def_2", "infantry_orden_atk_1", "infantry_orden_atk_2",
    "tank_orden_def_3",     "tank_orden_def_4",     "tank_orden_atk_3",     "tank_orden_atk_4",
    "infantry_orden_def_3", "infantry_orden_atk_3", "arta_orden_def_3",     "arta_orden_atk_3",
    "arta_orden_def_4",     "arta_orden_atk_4",     "infantry_orden_atk_4", "infantry_orden_def_4",
};

TEST(MedalTypes, NamesComeFromTheProtocolAndEqualTheTable) {
    for (int i = 0; i < 24; ++i) {
        EXPECT_STREQ(Medal::typeToString(Type(i)), kNames[i]);
        EXPECT_EQ(Medal::typeFromString(kNames[i]), Type(i));
        const std::string name = kNames[i];
        const bool attack = name.find("_atk_") != std::string::npos;
        EXPECT_EQ(Medal::getSlot(Type(i)), attack ? Unit::MedalSlot::Attack : Unit::MedalSlot::Defence);
        EXPECT_EQ(Medal::getType(attack, Medal::getUnitType(Type(i)), Medal::getFaction(Type(i))), Type(i));
    }
    EXPECT_EQ(Medal::getType(true, Unit::Type::Infantry, Unit::Faction::Ussr), Type(22));
    EXPECT_EQ(Medal::getType(false, Unit::Type::Artillery, Unit::Faction::America), Type(0));
    EXPECT_EQ(Medal::getSlot(Type(23)), Unit::MedalSlot::Defence);
    EXPECT_EQ(Medal::getFaction(Type(24)), Unit::Faction::Num);

    const std::string invalid = checkReport("!\"Invalid Medal::Type!\"");
    logs().expectLog(invalid);
    EXPECT_EQ(Medal::getType(true, Unit::Type::Tank, Unit::Faction::None), Type::Num);
    EXPECT_EQ(logs().count(invalid), 1u);
}

TEST(MedalTypes, ProtocolTiersFollowTheirOwnOrder) {
    const struct {
        int proto;
        int tier;
    } table[] = {{1, 0}, {2, 1}, {3, 3},  {4, 5},   {5, 7},   {6, 2},    {7, 4},
                 {8, 6}, {9, 8}, {10, 9}, {11, 10}, {12, 11}, {110, 109}};
    for (const auto& row : table) {
        EXPECT_EQ(Medal::tierFromProto(row.proto), Tier(row.tier)) << row.proto;
        EXPECT_EQ(Medal::tierToProto(Tier(row.tier)), row.proto) << row.tier;
    }
    EXPECT_STREQ(Medal::tierToString(Medal::tierFromProto(6)), "rare_plus");

    const std::string zero = checkReport("!\"Invalid proto_vantor::MedalTier enum value!!!\"");
    logs().expectLog(zero);
    EXPECT_EQ(Medal::tierFromProto(0), Tier::Num);
    EXPECT_TRUE(logs().contains(zero));
}

TEST(MedalProtocol, CountZeroFailsButKeepsTheUid) {
    proto_vantor::Medal message;
    message.mutable_medal_info()->set_medal_type(proto_vantor::INFANTRY_ORDEN_ATK_4);
    message.mutable_medal_info()->set_tier(proto_vantor::MedalTier(3));
    message.mutable_medal_info()->set_grade_points(4);
    message.set_medal_id(77);
    const std::string countZero = checkReport("!\"mCount\" \" less than \" \"1\"");
    logs().expectLog(countZero);
    Medal medal;
    EXPECT_FALSE(medal.load(message));
    EXPECT_EQ(medal.getUID(), 77u);
    EXPECT_EQ(logs().count(countZero), 1u);

    message.set_count(2);
    Medal fresh;
    ASSERT_TRUE(fresh.load(message));
    EXPECT_EQ(fresh.getTier(), Tier::Epic);
    proto_vantor::Medal written;
    ASSERT_TRUE(fresh.save(&written));
    EXPECT_EQ(written.SerializeAsString(), message.SerializeAsString());
}

TEST_F(MedalConfigs, LevelInfoClampsTheGradeAndCostsComeFromTheConfig) {
    EXPECT_EQ(Medal::getMaxGrade(Tier::Common), 2u);
    EXPECT_EQ(Medal::getAttributeValue(Type(22), Tier::Common, 1, Unit::Attribute::Hp), 20.f);
    EXPECT_EQ(Medal::getAttributeValue(Type(22), Tier::Common, 7, Unit::Attribute::Hp), 30.f);
    EXPECT_EQ(Medal::cfg_getTierPoints(Tier::Common), 30u);
    EXPECT_EQ(Medal::cfg_getGradePoints(Tier::Common, 1), 20u);
    EXPECT_EQ(Medal::cfg_getGradeMoney(Tier::Common, 1), 0u);
    EXPECT_EQ(Medal::getMaxExistingTier(), Tier::HeroicPlus);
    EXPECT_EQ(Medal::cfg_getMaxTier(Tier::Common), Tier::HeroicPlus);
    EXPECT_EQ(Medal::getAbilityType(Type(22)), gameAPI::AbilityType::Morale);
    EXPECT_EQ(Medal::getAbilityStartTier(gameAPI::AbilityType::Morale), Tier::RarePlus);
    EXPECT_EQ(Medal::getAbilityStartTier(gameAPI::AbilityType::Stun), Tier::Num);
}

TEST_F(MedalConfigs, WithoutArraysTheHighestExistingTierIsTheLast) {
    plist::Elem(config::get(62)).removeElem("points_for_upgrade");
    Medal::initSystem(700);
    EXPECT_EQ(Medal::getMaxExistingTier(), Tier(109));
}

TEST_F(MedalConfigs, GradePointsHideAStackFromStackingButNotFromIsStackOf) {
    const Medal::Info info(Type(5), Tier::Rare, 0, 0);
    auto pointed = std::make_shared<Medal>();
    ASSERT_TRUE(pointed->init(Medal::Info(Type(5), Tier::Rare, 0, 9), 0, 10));
    EXPECT_TRUE(pointed->isStackOf(info));
    EXPECT_FALSE(pointed->isStackable());

    auto plain = std::make_shared<Medal>(), worn = std::make_shared<Medal>();
    ASSERT_TRUE(plain->init(info, 0, 11));
    ASSERT_TRUE(worn->init(info, 3, 12));
    EXPECT_FALSE(plain->canStackWith(worn));
    EXPECT_FALSE(plain->canStackWith(plain));
    EXPECT_TRUE(pointed->canStackWith(plain)); // its own points are not looked at
}

} // namespace medal_test
