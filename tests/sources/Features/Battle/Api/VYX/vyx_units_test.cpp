// VYX units, headquarters and formation slots: the power coefficient, the
// proxies, the smart army's subtypes, and what the slots announce.
#include "sources/Features/Battle/Api/VYX/Units/VYXTargetFinder.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

namespace vyx_units_test {

using namespace battle_test;
using battle::api::VYXTargetFinder;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using Type = Unit::Type;
using test_support::checkReport;
using test_support::logs;

class VYXUnits : public VyxBattleTest {
protected:
    void loadDefault() {
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}),
                         squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
    }
};

TEST_F(VYXUnits, APowerCoefficientScalesPowerHealthAndDamage) {
    loadDefault();
    VYXBattleUnit* plain = place(battle::Team::Right, Name::PanzerIv, {150, 48.5f});
    VYXBattleUnit* scaled = place(battle::Team::Right, Name::PanzerIv, {150, 48.5f}, 1.5f);
    ASSERT_GT(plain->getPower(), 0u);
    EXPECT_EQ(unsigned(1.5 * plain->getPower()), scaled->getPower());
    EXPECT_FLOAT_EQ(1.5f, scaled->getPowerCoefficient());
    const auto& base = plain->getParamsLogic().getParams();
    const auto& raised = scaled->getParamsLogic().getParams();
    EXPECT_EQ(int32_t(double(int32_t(base.mInitialHealth)) * 1.5), int32_t(raised.mInitialHealth));
    EXPECT_FLOAT_EQ(float(base.mDamage) * 1.5f, float(raised.mDamage));
    // The road of a unit on the three-road field, every road elsewhere.
    EXPECT_EQ(1, plain->getLine());
    battle::api::vyx_current_battle_context::testing::setLayout(false, false);
    EXPECT_EQ(-1, plain->getLine());
}

TEST_F(VYXUnits, AProxyPassesHitsToItsRealHeadquartersWhileThatStands) {
    loadDefault();
    start();
    const std::vector<VYXBattleUnitHQ*> hqs = headquarters(battle::Team::Right);
    const float maxHealth = hqs[0]->getMaxHealth();
    ASSERT_GT(maxHealth, 0.0f);
    hqs[1]->receiveDamage(2, nullptr, false, false, false, false, maxHealth * 0.25f);
    EXPECT_FLOAT_EQ(75.0f, hqs[0]->getHealth());
    EXPECT_FLOAT_EQ(100.0f, hqs[1]->getHealth());
    hqs[0]->setHealth(0);
    hqs[2]->receiveDamage(2, nullptr, false, false, false, false, maxHealth);
    EXPECT_FLOAT_EQ(0.0f, hqs[0]->getHealth());
    EXPECT_FLOAT_EQ(100.0f, hqs[2]->getHealth());

    // A proxy without its real headquarters reports every hit and keeps its health.
    gameAPI::Unit record;
    ASSERT_TRUE(record.init(Name::Headquarters, Tier::Common, 1, true));
    auto* lone = static_cast<VYXBattleUnitHQ*>(field().createBattleUnit(
        battle::Team::Left, gameAPI::EquippedUnitWithState(record), {0, 13.5f}, true, false, 1));
    ASSERT_NE(lone, nullptr);
    logs().expectLog(checkReport("mRealHQ != nullptr"));
    lone->receiveDamage(0, nullptr, false, false, false, false, 10);
    lone->receiveDamage(0, nullptr, false, false, false, false, 10);
    EXPECT_EQ(2u, logs().count(checkReport("mRealHQ != nullptr")));
    EXPECT_FLOAT_EQ(100.0f, lone->getHealth());
}

TEST_F(VYXUnits, TheSmartArmyGivesTanksAndArtillerySubtypesAndTheirFinder) {
    loadDefault();
    // Smart army off: no subtype, the core's finder.
    VYXBattleUnit* before = place(battle::Team::Left, Name::T34, {10, 48.5f});
    EXPECT_EQ(VYXBattleUnit::Subtype::None, before->getSubtype());
    EXPECT_EQ(nullptr, dynamic_cast<VYXTargetFinder*>(&before->getTargetFinder()));

    game_test::configDict(27, "vyx").addBool("smart_army", true);
    struct Case {
        Name kind;
        VYXBattleUnit::Subtype subtype;
        bool debuff;
        Type priority;
    };
    // t_34 is in the light-tank and the debuff lists; su_76 a gun without a
    // priority entry; kv_1 a tank that prefers infantry; lefh_18 plain artillery.
    for (const Case& c : {Case{Name::T34, VYXBattleUnit::Subtype::LightTank, true, Type::Artillery},
                          Case{Name::Su76, VYXBattleUnit::Subtype::Gun, false, Type::Num},
                          Case{Name::Kv1, VYXBattleUnit::Subtype::None, false, Type::Infantry},
                          Case{Name::Lefh18, VYXBattleUnit::Subtype::None, false, Type::Num}}) {
        VYXBattleUnit* unit = place(battle::Team::Left, c.kind, {10, 48.5f});
        EXPECT_EQ(c.subtype, unit->getSubtype()) << Unit::nameToString(c.kind);
        EXPECT_EQ(c.debuff, unit->isDebuffUnit()) << Unit::nameToString(c.kind);
        auto* finder = dynamic_cast<VYXTargetFinder*>(&unit->getTargetFinder());
        ASSERT_NE(finder, nullptr) << Unit::nameToString(c.kind);
        EXPECT_EQ(c.priority, finder->getPriorityTarget()) << Unit::nameToString(c.kind);
        EXPECT_FLOAT_EQ(100.0f, finder->getDetectionRadius());
    }
    // Infantry keeps the core's finder.
    VYXBattleUnit* infantry = place(battle::Team::Left, Name::UssrInfantry, {10, 48.5f});
    EXPECT_EQ(nullptr, dynamic_cast<VYXTargetFinder*>(&infantry->getTargetFinder()));
}

TEST_F(VYXUnits, SlotsAnnounceWhatTheyTakeAndGive) {
    game_test::configDict(27, "vyx").addBool("choose_units_before_start", true);
    renew();
    // Four kinds, one of them twice, and a barricade the slots refuse.
    ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31},
                              {Name::T34, Tier::Common, 1, 32},
                              {Name::Kv1, Tier::Rare, 10, 33},
                              {Name::Su76, Tier::Rare, 10, 34},
                              {Name::UssrInfantry, Tier::Rare, 10, 35},
                              {Name::Barricade, Tier::Common, 1, 36}},
                             {{1, 31}, {2, 33}, {3, 34}}),
                     squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
    const gameAPI::Squad& squad = vyx->context.getSquad(battle::Team::Left);
    EXPECT_FALSE(slots().isComplete(battle::Team::Left));
    EXPECT_TRUE(slots().addUnit(battle::Team::Left, &squad.getUnit(35)->getUnit()));
    EXPECT_TRUE(slots().isComplete(battle::Team::Left));
    EXPECT_TRUE(slots().hasEmptySlot(battle::Team::Left));
    EXPECT_EQ((std::vector<uint64_t>{31ull << 32 | 1, 33ull << 32 | 2, 34ull << 32 | 3, 35ull << 32 | 4}),
              slots().getFormation());

    modeLines.lines.clear();
    battle::api::BattleUnitSlot& fifth = slots().getSlots(battle::Team::Left)[4];
    slots().setUnit(battle::Team::Left, fifth, &squad.getUnit(36)->getUnit());
    EXPECT_EQ(0u, fifth.getUnitName().getUID());
    // A slot that holds a unit is replaced: only the new one is announced.
    battle::api::BattleUnitSlot& first = slots().getSlots(battle::Team::Left)[0];
    slots().setUnit(battle::Team::Left, first, &squad.getUnit(32)->getUnit());
    slots().setUnit(battle::Team::Left, first, nullptr);
    EXPECT_TRUE(slots().removeUnit(battle::Team::Left, squad.getUnit(33)->getUnit()));
    EXPECT_FALSE(slots().removeUnit(battle::Team::Left, squad.getUnit(33)->getUnit()));
    EXPECT_EQ((std::vector<std::string>{"slotAdded 32", "slotRemoved 33"}), modeLines.lines);

    logs().expectLog(checkReport("!\"Invalid \" \"Team\" \" enum value!!!\""));
    EXPECT_EQ(0u, slots().getPower(battle::Team::Both));
    EXPECT_GT(slots().getPower(battle::Team::Left), 0u);
}

TEST_F(VYXUnits, ArtilleryMatchupsLookAtTheEnemysTankForAdvantageAndInfantryForDanger) {
    // The enemy: a German tank and a Soviet infantry unit.
    ASSERT_TRUE(load(squadOf({{Name::Su76, Tier::Rare, 10, 31}, {Name::Lefh18, Tier::Rare, 10, 32}}),
                     squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}, {Name::UssrInfantry, Tier::Rare, 10, 42}},
                             {{1, 41}, {2, 42}})));
    const gameAPI::Squad& squad = vyx->context.getSquad(battle::Team::Left);
    ASSERT_GT(Unit::getFactionBonus(Unit::Faction::Ussr, Unit::Faction::Germany), 1.1);
    const Unit& soviet = squad.getUnit(31)->getUnit();
    const Unit& german = squad.getUnit(32)->getUnit();
    // Soviet artillery counters the German tank; the infantry, Soviet too, does not matter.
    EXPECT_TRUE(slots().checkMatchup(soviet, true));
    EXPECT_FALSE(slots().checkMatchup(soviet, false));
    // German artillery is countered by the Soviet infantry; the tank is German.
    EXPECT_FALSE(slots().checkMatchup(german, true));
    EXPECT_TRUE(slots().checkMatchup(german, false));
}

} // namespace vyx_units_test
