// The commander model: names against the protocol's enumeration, uid
// counters, identity checks, config-driven coefficients (against a Python
// model in single precision), order levels and the per-name tables.
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/commander_configs.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>

namespace commander_test {

using gameAPI::Commander;
using test_support::checkReport;
using test_support::logs;
using Name = Commander::Name;
using Tier = Commander::Tier;
using A = gameAPI::Unit::Attribute;

class CommanderModel : public game_test::CommanderConfigTest {};

proto_vantor::Commander message(uint32_t uid, int type, int tier, uint32_t level) {
    proto_vantor::Commander built;
    built.set_commander_id(uid);
    built.mutable_info()->set_type(static_cast<proto_vantor::CommanderType>(type));
    built.mutable_info()->set_tier(static_cast<proto_vantor::CommanderTier>(tier));
    built.mutable_info()->set_level(level);
    return built;
}

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The forty keys are the protocol's value names lower-cased, and the
// factions run in blocks of eight, then pairs.
TEST_F(CommanderModel, NamesFollowTheProtocolEnumeration) {
    const auto* type = proto_vantor::CommanderType_descriptor();
    ASSERT_EQ(type->value_count(), 41);
    for (int i = 0; i < 40; ++i) {
        std::string key = type->FindValueByNumber(i + 1)->name();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(Commander::nameToString(Name(i)), key);
        EXPECT_EQ(Commander::nameFromString(key.c_str()), Name(i));
        EXPECT_EQ(Commander::nameFromProto(i + 1), Name(i));
        EXPECT_EQ(Commander::nameToProto(Name(i)), i + 1);
    }
    using F = gameAPI::Unit::Faction;
    const std::pair<int, F> factions[] = {
        {0, F::Ussr},     {7, F::Ussr},     {8, F::Germany},        {15, F::Germany},
        {16, F::America}, {23, F::America}, {24, F::UnitedKingdom}, {31, F::UnitedKingdom},
        {32, F::Ussr},    {33, F::Ussr},    {34, F::Germany},       {35, F::Germany},
        {36, F::America}, {37, F::America}, {38, F::UnitedKingdom}, {39, F::UnitedKingdom}};
    for (const auto& [name, faction] : factions)
        EXPECT_EQ(Commander::getFactionByName(Name(name)), faction) << name;
    for (int i = 0; i < 115; ++i)
        EXPECT_EQ(Commander::tierFromString(Commander::tierToString(Tier(i))), Tier(i));
    EXPECT_EQ(Commander::tierToProto(Tier(114)), proto_vantor::ASCENDED_PLUS_99_COMMANDER);

    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" name!\""));
    EXPECT_EQ(Commander::getFactionByName(Name::Num), F::Num);
    EXPECT_STREQ(Commander::nameToString(Name::Num), "");
    EXPECT_EQ(Commander::nameToProto(Name::Num), 0);
    EXPECT_EQ(Commander::nameFromString(nullptr), Name::Num);
    EXPECT_TRUE(logs().contains("null"));
}

TEST_F(CommanderModel, HighestLevelPerTier) {
    const std::pair<const char*, uint32_t> cases[] = {{"common", 100},     {"epic", 100},
                                                      {"epic_plus", 120},  {"heroic_plus", 200},
                                                      {"ascended_4", 300}, {"ascended_plus_99", 2320}};
    for (const auto& [tier, level] : cases)
        EXPECT_EQ(Commander::cfg_MaxLevel(Commander::tierFromString(tier)), level) << tier;
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    EXPECT_EQ(Commander::cfg_MaxLevel(Tier::Num), 0u);
}

TEST_F(CommanderModel, UidsComeFromTwoCounters) {
    Commander::initSystem(0);
    const std::string uninitialised = checkReport("!\"Units system is not initialized!\"");
    logs().expectLog(uninitialised);
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    Commander early;
    EXPECT_FALSE(early.init(Name::GZhukov, Tier::Common, 1, false));
    EXPECT_EQ(logs().count(uninitialised), 1u);
    EXPECT_EQ(early.getUID(), 0u);
    EXPECT_EQ(early.getName(), Name::Num) << "stays fresh";
    EXPECT_EQ(early.getLevel(), 0u);

    Commander::initSystem(500);
    Commander first, second, temporary;
    ASSERT_TRUE(first.init(Name::GZhukov, Tier::Common, 1, false));
    ASSERT_TRUE(second.init(Name::ERommel, Tier(3), 100, false));
    ASSERT_TRUE(temporary.init(Name::ATedder, Tier::Common, 9000, true)) << "temporary: any level";
    EXPECT_EQ(first.getUID(), 500u);
    EXPECT_EQ(second.getUID(), 501u);
    EXPECT_EQ(temporary.getUID(), 500u);
    EXPECT_FALSE(first.isLocked());
    EXPECT_EQ(first.getOrderPowerCoef(), 1.0f);

    Commander kept;
    ASSERT_TRUE(kept.load(message(900, 1, 1, 3), false));
    EXPECT_EQ(Commander::getLastUID(false), 502u) << "a load without raising leaves the counters";
    EXPECT_EQ(Commander::getLastUID(true), 501u);
    Commander raised;
    ASSERT_TRUE(raised.load(message(900, 1, 1, 3), true));
    EXPECT_EQ(Commander::getLastUID(false), 901u);
    EXPECT_EQ(Commander::getLastUID(true), 901u);

    const std::string again = checkReport("!\"mServerID\" \" greater than \" \"UID_INVALID\"");
    logs().expectLog(again);
    EXPECT_FALSE(raised.init(Name::GZhukov, Tier::Common, 1, false));
    EXPECT_FALSE(raised.load(message(901, 1, 1, 3), false));
    EXPECT_EQ(logs().count(again), 2u);
}

TEST_F(CommanderModel, OnlyRealCommandersHaveTheirLevelChecked) {
    const std::string low = checkReport("!\"level\" \" less than \" \"1\"");
    const std::string high = checkReport("!\"level\" \" greater than \" \"cfg_MaxLevel(tier)\"");
    logs().expectLog(low);
    logs().expectLog(high);
    for (uint32_t level : {0u, 101u}) {
        Commander real, temporary;
        EXPECT_FALSE(real.init(Name::GZhukov, Tier::Common, level, false)) << level;
        EXPECT_EQ(real.getUID(), 0u);
        EXPECT_TRUE(temporary.init(Name::GZhukov, Tier::Common, level, true)) << level;
        EXPECT_EQ(temporary.getLevel(), level);
    }
    EXPECT_EQ(logs().count(low), 1u);
    EXPECT_EQ(logs().count(high), 1u);
}

TEST_F(CommanderModel, LoadingChecksKindUidAndTierButNotTheLevel) {
    const std::string invalidName = checkReport("!\"Invalid \" \"Name\" \" enum value!!!\"");
    logs().expectLog(invalidName);
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"uid\" \" less than \" \"UID_MIN\""));
    logs().expectLog(checkReport("!\"uid\" \" greater than \" \"UID_MAX\""));
    const struct {
        const char* what;
        proto_vantor::Commander message;
    } refused[] = {{"type 0", message(50, 0, 1, 1)}, {"type 41", message(51, 41, 1, 1)},
                   {"uid 0", message(0, 1, 1, 1)},   {"uid above UID_MAX", message(2147483648u, 1, 1, 1)},
                   {"tier 0", message(52, 1, 0, 1)}, {"tier 116", message(53, 1, 116, 1)}};
    for (const auto& [what, refusedMessage] : refused) {
        Commander commander;
        EXPECT_FALSE(commander.load(refusedMessage, false)) << what;
        EXPECT_EQ(commander.getUID(), 0u) << what;
    }
    EXPECT_TRUE(logs().contains("value '-1'"));
    EXPECT_TRUE(logs().contains("value '40'"));

    proto_vantor::Commander sent = message(52, 12, 2, 5000);
    sent.set_is_locked(true);
    Commander high;
    ASSERT_TRUE(high.load(sent, false));
    EXPECT_EQ(high.getLevel(), 5000u) << "kept as sent";
    EXPECT_EQ(high.getName(), Name::ERommel);
    EXPECT_TRUE(high.isLocked());
    proto_vantor::Commander saved;
    ASSERT_TRUE(high.save(&saved));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(saved, sent)) << saved.DebugString();
    logs().expectLog(checkReport("message"));
    EXPECT_FALSE(high.save(nullptr));
}

TEST_F(CommanderModel, SettersNeedAUidAndTheirRanges) {
    const std::string noUid = checkReport("!\"mServerID\" \" less than \" \"UID_MIN\"");
    logs().expectLog(noUid);
    Commander fresh;
    EXPECT_FALSE(fresh.setLevel(5));
    EXPECT_FALSE(fresh.setTier(Tier::Common));
    EXPECT_FALSE(fresh.setLocked(true));
    EXPECT_EQ(logs().count(noUid), 3u);
    EXPECT_TRUE(logs().contains("value '0'"));

    Commander commander;
    ASSERT_TRUE(commander.init(Name::GZhukov, Tier::Common, 1, false));
    logs().expectLog(checkReport("!\"newLevel\" \" less than \" \"1\""));
    logs().expectLog(checkReport("!\"newLevel\" \" greater than \" \"cfg_MaxLevel(mTier)\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    EXPECT_FALSE(commander.setLevel(0));
    EXPECT_FALSE(commander.setLevel(101));
    EXPECT_FALSE(commander.setTier(Tier::Num));
    EXPECT_TRUE(commander.setLevel(100));
    EXPECT_TRUE(commander.setTier(Tier(4)));
    EXPECT_TRUE(commander.setLevel(120));
    EXPECT_TRUE(commander.setLocked(true));
    commander.setOrderCoefs(1.5f, 0.25f);
    EXPECT_EQ(commander.getOrderPowerCoef(), 1.5f);
    EXPECT_EQ(commander.getOrderEnergyCoef(), 0.25f);
}

// Every coefficient, attribute value and power of the Python model, bit for
// bit: level 5 is 1.01^3 x 1.1 and level 322 adds 1.01^315 x 1.005^2.
TEST_F(CommanderModel, NumbersEqualTheOutsideModel) {
    const oracle::Result model =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/CommonApi/Commanders/commander_numbers_oracle.py " +
                    test_support::sourceDir() + "/tests/fixtures/configs");
    ASSERT_EQ(model.status, 0);
    std::istringstream lines(model.out);
    std::string kind;
    size_t compared = 0;
    while (lines >> kind) {
        ++compared;
        if (kind == "level") {
            uint32_t level, bits;
            lines >> level >> bits;
            ASSERT_EQ(bitsOf(Commander::getLevelCoef(level)), bits) << "level " << level;
        } else if (kind == "tier") {
            int tier;
            uint32_t bits;
            lines >> tier >> bits;
            ASSERT_EQ(bitsOf(Commander::getTierCoef(Tier(tier))), bits) << "tier " << tier;
        } else if (kind == "attr") {
            std::string name, attribute;
            uint32_t level, bits;
            int tier;
            lines >> name >> level >> tier >> attribute >> bits;
            const float value = Commander::getAttributeValue(
                Commander::nameFromString(name.c_str()), level, Tier(tier),
                gameAPI::Unit::attributeFromString(attribute.c_str()), plist::Elem());
            ASSERT_EQ(bitsOf(value), bits) << name << " " << level << " " << tier << " " << attribute;
        } else {
            ASSERT_EQ(kind, "power");
            std::string name;
            int tier;
            uint32_t level, power;
            lines >> name >> tier >> level >> power;
            ASSERT_EQ(Commander::getPower(Commander::nameFromString(name.c_str()), Tier(tier), level), power)
                << name << " " << tier << " " << level;
        }
    }
    EXPECT_GT(compared, 800u);

    const std::string beyond = checkReport("!\"level\" \" greater than \" \"MAX_COEF_LEVEL\"");
    logs().expectLog(beyond);
    EXPECT_EQ(bitsOf(Commander::getLevelCoef(4000000000u)), bitsOf(Commander::getLevelCoef(2320)));
    EXPECT_TRUE(logs().contains("value '4000000000'"));
    const std::string tierReport =
        checkReport("!\"(uint)tier\" \" greater than \" \"(int)ARR_SZ(msCachedConfigParams.tierCoefs) - 1\"");
    logs().expectLog(tierReport);
    EXPECT_EQ(Commander::getTierCoef(Tier::Num), 1.0f);
}

TEST_F(CommanderModel, OnlyHpAndDamageScale) {
    Commander zhukov;
    ASSERT_TRUE(zhukov.init(Name::GZhukov, Tier(3), 1, false));
    EXPECT_EQ(zhukov.getAttributeValue(A::Armor, 0), 0.0f) << "armor 30 in the stats";
    EXPECT_EQ(zhukov.getAttributeValue(A::Hp, 0), 300.0f) << "hp 200, epic +50 %";
    EXPECT_EQ(zhukov.getAttributeValue(A::Hp, 5),
              Commander::getAttributeValue(Name::GZhukov, 5, Tier(3), A::Hp, plist::Elem()));
    logs().expectLog(checkReport("!\"Invalid \" \"Unit::Attribute\" \" enum value!!!\""));
    EXPECT_EQ(zhukov.getAttributeValue(A::Num, 0), 0.0f);

    EXPECT_EQ(zhukov.getPower(0, Tier::Num), Commander::getPower(Name::GZhukov, Tier(3), 1));
    EXPECT_EQ(zhukov.getPower(40, Tier(7)), Commander::getPower(Name::GZhukov, Tier(7), 40));
}

TEST_F(CommanderModel, OrderLevelsStepAtTheConfiguredLevels) {
    const std::pair<uint32_t, uint32_t> levels[] = {{1, 0},  {9, 0},  {10, 1}, {29, 1},
                                                    {30, 2}, {59, 2}, {60, 3}, {5000, 3}};
    for (const auto& [level, order] : levels)
        EXPECT_EQ(Commander::getOrderLevel(level), order) << level;
    EXPECT_EQ(Commander::getOrderLevelThreshold(1), 10u);
    EXPECT_EQ(Commander::getOrderLevelThreshold(3), 60u);
    const std::string unreachable = checkReport("!\"Error cant reach this ability level!\"");
    logs().expectLog(unreachable);
    EXPECT_EQ(Commander::getOrderLevelThreshold(0), 0u);
    EXPECT_EQ(Commander::getOrderLevelThreshold(4), 0u);
    EXPECT_EQ(logs().count(unreachable), 2u);
    EXPECT_EQ(Commander::getFactionBonus(), 15);
    EXPECT_EQ(Commander::getTypeBonus(), 10);
}

TEST_F(CommanderModel, AbilitySpecialisationAndSpecialFlagsComeFromTheConfigs) {
    Commander zhukov;
    ASSERT_TRUE(zhukov.init(Name::GZhukov, Tier::Common, 1, false));
    EXPECT_EQ(zhukov.getAbility(), gameAPI::AbilityCommon::abilityTypeFromString("bomber"));
    EXPECT_EQ(Commander::getSpecialization(Name::GZhukov), gameAPI::Unit::Type::Tank);
    EXPECT_TRUE(Commander::isSpecialCommander(Name::ERommel));
    EXPECT_TRUE(Commander::isSpecialCommander(Name::WLeahy));
    EXPECT_FALSE(Commander::isSpecialCommander(Name::GZhukov));

    logs().expectLog(checkReport("!\"Fail to \" \"abilityName && *abilityName\"\" !!!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"typeName && *typeName\"\" !!!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"rootElem.isValid()\"\" !!!\""));
    EXPECT_EQ(Commander::getAbilityType(Name::BMontgomery), gameAPI::AbilityType::Num);
    EXPECT_EQ(static_cast<int>(gameAPI::AbilityType::Num), 61);
    EXPECT_EQ(Commander::getSpecialization(Name::BMontgomery), gameAPI::Unit::Type::Num) << "an empty text";
    EXPECT_FALSE(Commander::getStatsElem(Name::AJodl).isValid());
}

// The config's entries apply in order; an unknown name stops the reading and
// the later entries keep the values they had.
TEST_F(CommanderModel, HighestTiersReadUntilAnUnknownName) {
    EXPECT_EQ(Commander::getMaxTier(Name::GZhukov), Tier(7)) << "heroic from the config";
    EXPECT_EQ(Commander::getMaxTier(Name::AVasilevsky), Tier(1));
    EXPECT_EQ(Commander::getMaxTier(Name::WHalsey), Tier(6)) << "the default of name 37";
    EXPECT_EQ(Commander::getMaxTier(Name::IKonev), Tier(14));

    plist::Elem root = game_test::configDict(17, "");
    root.removeElem("commanders_max_tier");
    plist::Elem tiers = root.addDict("commanders_max_tier");
    tiers.addString("a_vasilevsky", "epic");
    tiers.addString("b_nobody", "rare");
    tiers.addString("g_zhukov", "legendary");
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" name!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    Commander::initSystem(500);
    EXPECT_TRUE(logs().contains("b_nobody"));
    EXPECT_EQ(Commander::getMaxTier(Name::AVasilevsky), Tier(3));
    EXPECT_EQ(Commander::getMaxTier(Name::GZhukov), Tier(7)) << "after the unknown name";

    tiers.removeElem("b_nobody");
    tiers.removeElem("g_zhukov");
    tiers.addString("g_zhukov", "no_such_tier");
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" name!\""));
    Commander::initSystem(500);
    EXPECT_EQ(Commander::getMaxTier(Name::GZhukov), Tier::Num) << "an unknown tier text";
    game_test::installConfigPlist(17, "commanders_summon");
    Commander::initSystem(500);
}

} // namespace commander_test
