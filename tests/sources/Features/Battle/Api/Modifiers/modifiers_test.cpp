// How modifiers stack, block, pay out over time and come from auras.
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/test_ability.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modifiers_test {

using namespace battle_test;
using T = ModifierType;
using test_support::checkReport;
using test_support::logs;

struct Added {
    T type;
    float duration;
    float value;
};

// (type, duration, value) of every modifier, in list order.
std::string listOf(const ParamsLogic& params) {
    std::string text;
    for (const Modifier* modifier : params.getModifiers())
        text += (text.empty() ? "" : " ") + std::to_string(int(modifier->getType())) + ":" +
                number(modifier->getDuration()) + ":" + number(modifier->getValue());
    return text;
}

TEST(ModifierStacking, OneTable) {
    struct Case {
        const char* what;
        std::vector<Added> before;
        std::vector<Added> added;
        const char* list;
    };
    const std::vector<Case> cases = {
        {"armour keeps the lower value and the longer time",
         {},
         {{T::DecreaseAttributeArmor, 3, -5}, {T::DecreaseAttributeArmor, 2, -8}},
         "10:3:-8"},
        {"crit coefficient keeps the higher",
         {},
         {{T::IncreaseCritCoef, 1, 0.2f}, {T::IncreaseCritCoef, 1, 0.5f}},
         "27:1:0.5"},
        {"ignoring keeps the longer time only",
         {},
         {{T::IgnoreTargetManipulatingAssist, 1, 4}, {T::IgnoreTargetManipulatingAssist, 2, 9}},
         "0:2:4"},
        {"a second stun is a second modifier", {}, {{T::Stun, 1, 0}, {T::Stun, 2, 0}}, "24:1:0 24:2:0"},
        {"remove-buffs lets morale and remove-debuffs in",
         {{T::RemoveBuffs, 5, 0}},
         {{T::IncreaseAttributeAccuracy, 1, 5}, {T::MoraleIncreaseDPS, 1, 5}, {T::RemoveDebuffs, 1, 0}},
         "3:5:0 28:1:5 4:1:0"},
        {"remove-debuffs lets demoralization and remove-buffs in",
         {{T::RemoveDebuffs, 5, 0}},
         {{T::Stun, 1, 0}, {T::DemoralizationIncreaseIncomeDamage, 1, 20}, {T::RemoveBuffs, 1, 0}},
         "4:5:0 2:1:20 3:1:0"},
        {"a debuff with a positive value is no debuff",
         {{T::RemoveDebuffs, 5, 0}},
         {{T::DecreaseAttributeArmor, 1, 5}, {T::DecreaseAttributeArmor, 1, -5}},
         "4:5:0 10:1:5"},
    };
    for (const Case& c : cases) {
        ParamsLogic params(Team::Left);
        for (const Added& added : c.before)
            params.addModifier({}, added.type, added.duration, added.value, 0);
        params.recompute();
        for (const Added& added : c.added)
            params.addModifier({}, added.type, added.duration, added.value, 1);
        EXPECT_EQ(listOf(params), c.list) << c.what;
    }
}

TEST(ModifierStacking, RemovingTakesTheClassAndGroupsCountEachModifier) {
    ParamsLogic params(Team::Left);
    params.addModifier({}, T::Stun, 1, 0, 0);
    params.addModifier({}, T::Stun, 2, 0, 0);
    params.addModifier({}, T::MoraleIncreaseDPS, 2, 10, 0);
    params.recompute();
    ASSERT_EQ(params.getGroups().size(), 2u);
    EXPECT_EQ(params.getGroups()[0].type, T::Stun);
    EXPECT_EQ(params.getGroups()[0].count, 2);
    EXPECT_EQ(params.getGroups()[0].abilityType, 61);
    EXPECT_TRUE(params.getParams().mStunned);

    params.addModifier({}, T::RemoveDebuffs, 1, 0, 0);
    params.recompute();
    EXPECT_EQ(listOf(params), "4:1:0 28:2:10");
    EXPECT_FALSE(params.getParams().mStunned);
    EXPECT_FALSE(params.getParams().mDebuffsAllowed);

    // Once the remover is gone, debuffs come in again.
    params.tick(1);
    params.recompute();
    EXPECT_TRUE(params.getParams().mDebuffsAllowed);
}

TEST(ModifierStacking, ALongerOverTimeMergeKeepsTheMoreTicksAndTheLargerTick) {
    ModifierOverTime modifier({}, nullptr, T::SimpleHeal, 1, 10, 0);
    EXPECT_EQ(modifier.getTicks(), 2);
    EXPECT_EQ(modifier.getValue(), 5.0f);
    modifier.merge(2, 8);
    EXPECT_EQ(modifier.getTicks(), 4);
    EXPECT_EQ(modifier.getValue(), 5.0f);
    modifier.merge(0.2f, 100);
    EXPECT_EQ(modifier.getTicks(), 4);
    EXPECT_EQ(modifier.getValue(), 25.0f);

    // Without ticks there is nothing to pay, and nothing divided by 0.
    ModifierOverTime none({}, nullptr, T::SimpleHeal, 0.2f, 10, 0);
    EXPECT_EQ(none.getTicks(), 0);
    EXPECT_EQ(none.getValue(), 0.0f);
    EXPECT_TRUE(none.isExpired());
}

class UnitModifiers : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        unit = makeUnit(Name::T34);
        unit->addListener(&listener);
    }
    void stepUnit(float seconds) {
        unit->getParamsLogic().tick(seconds);
        unit->getParamsLogic().recompute();
    }
    std::vector<std::string> healthLines() const {
        std::vector<std::string> found;
        for (const std::string& line : listener.lines)
            if (line.rfind("onHealthChanged", 0) == 0 || line.rfind("onDamage", 0) == 0)
                found.push_back(line);
        return found;
    }

    BattleUnit* unit = nullptr;
    UnitListenerRecorder listener;
    TypedAbility ability{17};
};

TEST_F(UnitModifiers, OverTimePaysEachHalfSecondAndNothingBelowAQuarter) {
    unit->setHealth(50);
    unit->addModifier({unit, Team::Left, &ability}, T::MedicalHelpHealPercent, 1.0f, 10);
    stepUnit(0.25f);
    EXPECT_TRUE(healthLines().empty());
    stepUnit(0.25f);
    EXPECT_EQ(healthLines(),
              (std::vector<std::string>{"onHealthChanged 0 " + number(5 * unit->getMaxHealth() / 100)}));
    EXPECT_EQ(unit->getHealth(), 55.0f);
    stepUnit(0.5f);
    EXPECT_EQ(unit->getHealth(), 60.0f);
    stepUnit(0.5f);
    EXPECT_TRUE(unit->getParamsLogic().getModifiers().empty());
    EXPECT_EQ(unit->getHealth(), 60.0f);

    unit->addModifier({unit, Team::Left, &ability}, T::IncendiaryShell, 0.2f, 10);
    stepUnit(0.5f);
    EXPECT_EQ(unit->getHealth(), 60.0f);
    EXPECT_TRUE(unit->getParamsLogic().getModifiers().empty());

    // Over-time kinds come from an ability.
    logs().expectLog(checkReport("ap.ability"));
    unit->addModifier({unit, Team::Left, nullptr}, T::SimpleHeal, 1, 10);
    EXPECT_TRUE(unit->getParamsLogic().getModifiers().empty());
}

TEST_F(UnitModifiers, ATeamSwitchFlipsAndRestoresTheCurrentTeam) {
    unit->addModifier({}, T::ChangeTeam, 1, 0);
    stepUnit(0.5f);
    EXPECT_EQ(unit->getCurrentTeam(), Team::Right);
    EXPECT_EQ(unit->getTeam(), Team::Left);
    stepUnit(0.5f);
    EXPECT_EQ(unit->getCurrentTeam(), Team::Left);
    EXPECT_EQ(std::count(listener.lines.begin(), listener.lines.end(), "onTeamChanged"), 2);
}

TEST_F(UnitModifiers, ADeadUnitTakesNoModifier) {
    unit->setHealth(0);
    logs().expectLog(checkReport("!isDead()"));
    unit->addModifier({}, T::Stun, 1, 0);
    EXPECT_TRUE(logs().contains(unit->getDescription()));
    EXPECT_TRUE(unit->getParamsLogic().getModifiers().empty());
}

TEST_F(UnitModifiers, AurasComeFromTheUnlockedSlotsAndAZeroValueAddsNothing) {
    // t_34: slot 2 "aura_dec_dodge", slot 3 "aura_add_dps" (5 per level).
    BattleUnit* veteran = makeUnit(*battle->field, Name::T34, Team::Left, 0, 100);
    const auto aurasOf = [](const BattleUnit* unit) {
        std::string text;
        for (const Aura& aura : unit->getAuras())
            text += std::to_string(aura.attribute) + (aura.positive ? "+" : "-") + number(aura.mValue) + " ";
        return text;
    };
    const std::string both = aurasOf(veteran);
    EXPECT_NE(both.find("7-"), std::string::npos) << both;
    EXPECT_NE(both.find("1+"), std::string::npos) << both;

    plist::Elem dodge = game_test::configDict(9, "aura_dec_dodge");
    dodge.removeElem("levels");
    plist::Elem zeros = dodge.addArray("levels");
    for (int level = 0; level < 5; ++level)
        zeros.addFloat(nullptr, 0);
    logs().expectLog(checkReport("!F_EQUAL(mValue, .0f)"));
    const std::string dpsOnly = aurasOf(makeUnit(*battle->field, Name::T34, Team::Left, 0, 100));
    EXPECT_EQ(dpsOnly.find("7-"), std::string::npos) << dpsOnly;
    EXPECT_NE(dpsOnly.find("1+"), std::string::npos) << dpsOnly;
    EXPECT_TRUE(logs().contains(checkReport("!F_EQUAL(mValue, .0f)")));

    ParamsLogic& params = veteran->getParamsLogic();
    const float damage = params.getParams().mDamage;
    const Aura* dps = std::find_if(veteran->getAuras().begin(), veteran->getAuras().end(),
                                   [](const Aura& aura) { return aura.positive; });
    ASSERT_NE(dps, veteran->getAuras().end());
    const Aura& aura = *dps;
    params.addAuraModifier(&aura, aura.getModifierType(), aura.getSignedValue(), 0);
    params.addAuraModifier(&aura, aura.getModifierType(), aura.getSignedValue(), 0);
    logs().expectLog(
        checkReport("type >= ModifierType::AuraHPRestore && type <= ModifierType::AuraDebuffTime"));
    params.addAuraModifier(T::Stun, 1, 0);
    EXPECT_EQ(params.getModifiers().size(), 2u);
    params.recompute();
    EXPECT_FLOAT_EQ(params.getParams().mDamage, damage * (1 + 2 * aura.mValue / 100));
    params.removeAurasOf(&aura);
    EXPECT_TRUE(params.getModifiers().empty());
}

} // namespace modifiers_test
