// Unit, equipment and medal power: the per-class coefficients, the caches
// keyed by their input text, saturation, and every coefficient, attribute
// value and power of the fixture configs against an outside model in Python.
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace power_calc_test {

using gameAPI::Equip;
using gameAPI::Medal;
using gameAPI::ParameterResearches;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using A = Unit::Attribute;
using Name = Unit::Name;
using Tier = Unit::Tier;
namespace power_calc = gameAPI::power_calc;

class Power : public game_test::UnitConfigTest {
protected:
    void SetUp() override {
        UnitConfigTest::SetUp();
        power_calc::init();
    }
    // Only the given tank coefficients, the others 0.
    static void onlyTankCoefs(std::initializer_list<std::pair<const char*, float>> coefs) {
        plist::Elem root = game_test::configDict(65, "");
        root.removeElem("attr_power_coefs_by_class");
        for (const auto& [attribute, value] : coefs)
            game_test::setConfigFloat(65, "attr_power_coefs_by_class.tank", attribute, value);
        power_calc::loadCoefs();
    }
    static uint32_t tankPower(float league = 0, uint32_t level = 1) {
        return power_calc::getUnitPower(Name::T34, Tier::Common, level, ParameterResearches::getEmpty(), {},
                                        league, 0);
    }
};

TEST_F(Power, OneAttributeAtATime) {
    onlyTankCoefs({{"hp", 1}});
    EXPECT_EQ(tankPower(), 1000u);
    EXPECT_EQ(tankPower(10), 1100u);

    // 10 % crit at 2 adds 0.2: enough to round 1000.375 up.
    game_test::setConfigFloat(65, "stats.t_34", "hp", 1000.375f);
    EXPECT_EQ(tankPower(0, 2), 1050u) << "level 2 is 1.05 x 1000.375 = 1050.39";
    onlyTankCoefs({{"hp", 1}, {"crit_chance", 2}});
    EXPECT_EQ(tankPower(0, 2), 1051u);

    game_test::setConfigFloat(65, "stats.t_34", "hp", 1000);
    onlyTankCoefs({{"hp_restore", 3}});
    EXPECT_EQ(tankPower(), 60u) << "2 % of 1000 hp at 3";
}

TEST_F(Power, ResultsAreCachedByTheirInputs) {
    const uint32_t first = tankPower();
    EXPECT_EQ(power_calc::getUnitCacheSize(), 1u);
    game_test::setConfigFloat(65, "stats.t_34", "hp", 5000);
    EXPECT_EQ(tankPower(), first) << "from the cache";
    EXPECT_EQ(power_calc::getUnitCacheSize(), 1u);
    EXPECT_NE(tankPower(2.5f), first) << "the league bonus is part of the key";

    game_test::sendConfigsApplied({65});
    EXPECT_EQ(power_calc::getUnitCacheSize(), 0u);
    EXPECT_GT(tankPower(), first) << "recomputed with the new stats";

    // Every research of the kind's type and faction is in the key.
    auto researches = std::make_shared<ParameterResearches>();
    ASSERT_TRUE(researches->load({}, false));
    const uint32_t unresearched = power_calc::getUnitPower(Name::Kv1, Tier::Common, 1, *researches, {}, 0, 0);
    ParameterResearches::Messages listed;
    auto* message = listed.Add();
    message->mutable_key()->set_parameter(proto_vantor::HP_RESTORE);
    message->mutable_key()->set_unit_class(proto_vantor::TANK);
    message->mutable_key()->set_faction(proto_vantor::USSR);
    message->set_level(2);
    ASSERT_TRUE(researches->load(listed, false));
    const uint32_t researched = power_calc::getUnitPower(Name::Kv1, Tier::Common, 1, *researches, {}, 0, 0);
    EXPECT_GT(researched, unresearched);

    // Gains are read into cached powers, so a researches update recomputes too.
    plist::Elem level =
        plist::Elem(config::get(64)).getElemByPath("researches.ussr.hp_restore.tank").getElemAt(2);
    level.removeElem("gain");
    level.addInt("gain", 30);
    EXPECT_EQ(power_calc::getUnitPower(Name::Kv1, Tier::Common, 1, *researches, {}, 0, 0), researched);
    game_test::sendConfigsApplied({64});
    EXPECT_GT(power_calc::getUnitPower(Name::Kv1, Tier::Common, 1, *researches, {}, 0, 0), researched);
}

TEST_F(Power, TutorialStatsAndMultipliersAreNeverCached) {
    game_test::setConfigFloat(55, "stats.t_34_tut", "hp", 100);
    const auto tutorial = [] {
        return power_calc::getUnitPower(Name::T34, Tier::Common, 1, ParameterResearches::getEmpty(), "_tut",
                                        0, 0);
    };
    const uint32_t first = tutorial();
    game_test::setConfigFloat(55, "stats.t_34_tut", "hp", 200);
    EXPECT_GT(tutorial(), first);
    const uint32_t plain = tankPower();
    EXPECT_GT(
        power_calc::getUnitPower(Name::T34, Tier::Common, 1, ParameterResearches::getEmpty(), {}, 0, 0.5f),
        plain);
    EXPECT_EQ(power_calc::getUnitCacheSize(), 1u) << "only the plain one";
}

TEST_F(Power, KindsWithoutAClassAndPowersOutOfRange) {
    EXPECT_EQ(power_calc::getUnitPower(Name::Headquarters, Tier::Common, 1, ParameterResearches::getEmpty(),
                                       {}, 0, 0),
              0u);
    EXPECT_EQ(power_calc::getMedalPower(Medal::Info(), 0), 0u);

    onlyTankCoefs({{"hp", 1e30f}});
    EXPECT_EQ(tankPower(), std::numeric_limits<uint32_t>::max());
    onlyTankCoefs({{"hp", -5}});
    EXPECT_EQ(tankPower(), 0u);

    const std::string missing = checkReport("!\"Fail to \" \"statsElem.isValid()\"\" !!!\"");
    logs().expectLog(missing);
    game_test::configDict(65, "").removeElem("attr_power_coefs_by_class");
    power_calc::loadCoefs();
    EXPECT_EQ(tankPower(), 0u);
    EXPECT_EQ(logs().count(missing), 1u);
}

// Own power plus what the unit wears; the faction of an emblem changes the
// power of a piece, so it is part of its key.
TEST_F(Power, AUnitsPowerAddsWhatItWears) {
    Equip::initSystem(300);
    Medal::initSystem(400);
    Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, Tier::Rare, 5, false));
    auto head = std::make_shared<Equip>();
    ASSERT_TRUE(head->init(Unit::Type::Tank, Unit::EquipSlot::Head, Equip::Tier::Common, 0,
                           Unit::Faction::Ussr, unit.getUID(), 301));
    head->setModifiedWithEmblem();
    auto medal = std::make_shared<Medal>();
    const Medal::Type type = Medal::typeFromString("infantry_orden_atk_4");
    ASSERT_TRUE(medal->init(Medal::Info(type, Medal::Tier::Common, 0, 0), unit.getUID(), 401));
    ASSERT_TRUE(unit.setEquip(Unit::EquipSlot::Head, head));
    ASSERT_TRUE(unit.setMedal(Medal::getSlot(type), medal));

    const uint32_t own = Unit::calcPower(Name::T34, Tier::Rare, 5, ParameterResearches::getEmpty(), {}, 0, 0);
    EXPECT_GT(head->getPower(0), 0u);
    EXPECT_GT(medal->getPower(0), 0u);
    EXPECT_EQ(unit.getPower(0, Tier::Num), own + head->getPower(0) + medal->getPower(0));
    EXPECT_EQ(unit.getPower(7, Tier::Epic),
              Unit::calcPower(Name::T34, Tier::Epic, 7, ParameterResearches::getEmpty(), {}, 0, 0) +
                  head->getPower(0) + medal->getPower(0));

    const double hp = Unit::getAttributeValue(Name::T34, 5, Tier::Rare, A::Hp, {}, {}, 0);
    EXPECT_EQ(unit.getAttribute(A::Hp, 0, false),
              hp + head->getAttributeValue(A::Hp, true) + medal->getAttributeValue(A::Hp));
    EXPECT_EQ(unit.getAttribute(A::Hp, 0, true), hp) << "raw";

    Equip::Info plainHead = head->getInfo();
    plainHead.isModifiedWithEmblem = false;
    EXPECT_LT(plainHead.getPower(0), head->getPower(0)) << "the ussr emblem adds hp and armor";

    onlyTankCoefs({{"hp", 1e30f}});
    EXPECT_EQ(unit.getPower(), std::numeric_limits<uint32_t>::max()) << "sums saturate";
}

// The owner's unit far beyond any tier's maximum level computes at the
// highest level's coefficient, with the owner's researches.
TEST_F(Power, AnOwnersUnitAtAHugeLevel) {
    const auto enter = game_test::edgeOwnerFixture("enter_researches.textproto");
    for (const char* report : {"!\"Invalid \" \"Attribute\" \" enum value!!!\"",
                               "!\"Invalid \" \"Unit::Attribute\" \" enum value!!!\"", "res",
                               "!\"level\" \" greater than \" \"MAX_COEF_LEVEL\""})
        logs().expectLog(checkReport(report));
    auto researches = std::make_shared<ParameterResearches>();
    ASSERT_TRUE(researches->loadOwner(enter));
    ParameterResearches::setCurrent(researches);
    Unit::initSystem(enter.profile().units().base_uid());
    Unit unit;
    ASSERT_TRUE(unit.load(enter.profile().units().units(0), nullptr, false));
    ASSERT_TRUE(unit.markAsOwnerUnit());
    EXPECT_EQ(unit.getLevel(), 4000000000u) << "kept as sent";
    EXPECT_EQ(unit.getPower(), Unit::calcPower(Name::T34, Tier::Rare, 2320, *researches, {}, 0, 0));
    EXPECT_EQ(unit.getAttribute(A::Dps, 0, true),
              Unit::getAttributeValue(Name::T34, 2320, Tier::Rare, A::Dps, {}, {}, 0));
}

// The Python model's tables, value for value.
TEST_F(Power, EveryValueEqualsTheOutsideModel) {
    const oracle::Result model = oracle::run(oracle::python() + " " + test_support::sourceDir() +
                                             "/tests/sources/CommonApi/Units/unit_numbers_oracle.py " +
                                             test_support::sourceDir() + "/tests/fixtures/configs");
    ASSERT_EQ(model.status, 0);
    const auto bitsOf = [](double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    };
    std::istringstream lines(model.out);
    std::string kind;
    size_t compared = 0;
    while (lines >> kind) {
        ++compared;
        if (kind == "level") {
            uint32_t level;
            uint64_t bits;
            lines >> level >> bits;
            ASSERT_EQ(bitsOf(Unit::getLevelCoef(level)), bits) << "level " << level;
        } else if (kind == "tier") {
            int tier;
            uint64_t bits;
            lines >> tier >> bits;
            ASSERT_EQ(bitsOf(Unit::getTierCoef(static_cast<Tier>(tier))), bits) << "tier " << tier;
        } else if (kind == "attr") {
            std::string name, multiplier;
            uint32_t level;
            int tier, attribute;
            uint64_t bits;
            lines >> name >> level >> tier >> attribute >> multiplier >> bits;
            const double value = Unit::getAttributeValue(Unit::nameFromString(name.c_str()), level,
                                                         static_cast<Tier>(tier), static_cast<A>(attribute),
                                                         {}, {}, std::strtof(multiplier.c_str(), nullptr));
            ASSERT_EQ(bitsOf(value), bits) << name << " " << level << " " << tier << " " << attribute;
        } else if (kind == "power") {
            std::string name, league, researched;
            int tier;
            uint32_t level, expected;
            lines >> name >> tier >> level >> league >> researched >> expected;
            const Name unitName = Unit::nameFromString(name.c_str());
            ParameterResearches::Messages listed;
            std::istringstream pairs(researched == "-" ? "" : researched);
            int attribute;
            char colon, comma;
            uint32_t researchLevel;
            while (pairs >> attribute >> colon >> researchLevel) {
                auto* message = listed.Add();
                message->mutable_key()->set_parameter(Unit::attributeToProto(static_cast<A>(attribute)));
                message->mutable_key()->set_unit_class(Unit::typeToProto(Unit::getTypeByName(unitName)));
                message->mutable_key()->set_faction(Unit::factionToProto(Unit::getFactionByName(unitName)));
                message->set_level(researchLevel);
                pairs >> comma;
            }
            ParameterResearches researches;
            researches.load(listed, true);
            ASSERT_EQ(power_calc::getUnitPower(unitName, static_cast<Tier>(tier), level, researches, {},
                                               std::strtof(league.c_str(), nullptr), 0),
                      expected)
                << name << " " << tier << " " << level << " " << league << " " << researched;
        } else {
            FAIL() << "unknown line " << kind;
        }
    }
    EXPECT_GT(compared, 12000u);
}

// An owner's unit keeps its power between reads; every change that can move
// it is seen: each step changes one input and the kept power must equal one
// computed afresh from the public parts.
TEST_F(Power, AnOwnersKeptPowerFollowsEveryInput) {
    Equip::initSystem(300);
    Medal::initSystem(400);
    auto researches = std::make_shared<ParameterResearches>();
    ASSERT_TRUE(researches->load({}, false));
    ParameterResearches::setCurrent(researches);
    Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, Tier::Rare, 5, false));
    ASSERT_TRUE(unit.markAsOwnerUnit());
    auto head = std::make_shared<Equip>();
    ASSERT_TRUE(head->init(Unit::Type::Tank, Unit::EquipSlot::Head, Equip::Tier::Common, 0,
                           Unit::Faction::Ussr, unit.getUID(), 301));
    auto medal = std::make_shared<Medal>();
    const Medal::Type type = Medal::typeFromString("infantry_orden_atk_4");
    ASSERT_TRUE(medal->init(Medal::Info(type, Medal::Tier::Common, 0, 0), unit.getUID(), 401));

    const auto fresh = [&] {
        const float league = single_arena::api::getLeaguePowerBonus();
        uint32_t power = Unit::calcPower(unit.getName(), unit.getTier(), unit.getLevel(),
                                         ParameterResearches::getCurrent(), {}, league, 0);
        if (const auto worn = unit.getEquip(Unit::EquipSlot::Head))
            power += worn->getPower(league);
        if (const auto worn = unit.getMedal(Medal::getSlot(type)))
            power += worn->getPower(league);
        return power;
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"equipment put on", [&] { unit.setEquip(Unit::EquipSlot::Head, head); }},
        {"emblem", [&] { head->setModifiedWithEmblem(); }},
        {"emblem taken away", [&] { head->clearModifiedWithEmblem(); }},
        {"equipment graded up", [&] { head->setGrade(1); }},
        {"medal put on", [&] { unit.setMedal(Medal::getSlot(type), medal); }},
        {"medal graded up", [&] { medal->setGrade(2); }},
        {"medal freed", [&] { medal.reset(); }},
        {"level", [&] { unit.setLevel(9); }},
        {"rank", [&] { unit.setTier(Tier::Epic); }},
        {"research levelled",
         [&] {
             researches->levelUp({A::Hp, Unit::Type::Tank, Unit::Faction::Ussr});
         }},
        {"other researches",
         [&] { ParameterResearches::setCurrent(std::make_shared<ParameterResearches>()); }},
        {"league", [&] { single_arena::api::setLeague(3); }},
        {"coefficients",
         [&] {
             onlyTankCoefs({{"hp", 2}, {"dps", 1}});
         }},
        {"configs applied",
         [&] {
             game_test::setConfigFloat(65, "attr_power_coefs_by_class.tank", "hp", 3);
             game_test::sendConfigsApplied({65});
         }},
        {"equipment taken off", [&] { unit.setEquip(Unit::EquipSlot::Head, {}); }},
        {"equipment put back", [&] { unit.setEquip(Unit::EquipSlot::Head, head); }},
        {"equipment freed", [&] { head.reset(); }},
    };
    uint32_t before = unit.getPower();
    ASSERT_EQ(before, fresh());
    for (const auto& step : steps) {
        step.apply();
        const uint32_t after = unit.getPower(0, Tier::Num);
        EXPECT_EQ(after, fresh()) << step.change;
        EXPECT_NE(after, before) << step.change << " moves the power";
        EXPECT_EQ(unit.getPower(), after) << step.change << ": kept";
        before = after;
    }
}

} // namespace power_calc_test
