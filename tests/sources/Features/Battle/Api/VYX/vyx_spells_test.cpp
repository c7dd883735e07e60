// The VYX spells on a started battle: points from the enemy's deaths by
// type and faction, the readiness order, the units a cast reaches, the cast
// results and what a cast clears.
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx_spells_test {

using namespace battle_test;
using battle::Team;
using battle::api::BattleUnit;
using battle::api::VYXSpell;
using battle::api::VYXSpells;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using test_support::checkReport;
using test_support::logs;

enum Spell { Rocket = 0, Heal = 1, Morale = 2, Barricade = 3, Propaganda = 4, Pierce = 5 };

// Each spell's ability: its main parameter at level 1, the order values a
// cast reads, and the points. The rocket strike needs 2 points, an
// infantry kill pays 1 × the faction's factor (Germany 1, the USSR 2), a
// tank kill 2 ×; morale earns nothing; the pierce armour has no points keys.
constexpr const char* kAbilities = R"({
    "vyx_ability_rocket_strike": {"base_stats": {"dmg": 1, "ability_points_required": 2,
        "ability_points_for_kills": {"infantry": 1, "tank": 2, "germany": 1, "ussr": 2}},
        "levels": [{}, {"dmg": 1}]},
    "vyx_ability_heal": {"base_stats": {"hps": 1, "duration": 2, "ability_points_required": 1,
        "ability_points_for_kills": {"infantry": 1, "germany": 1}}, "levels": [{}, {"hps": 1}]},
    "vyx_ability_morale": {"base_stats": {"crit_chance_modifier": 1, "ability_points_required": 1,
        "ability_points_for_kills": {}}, "levels": [{}, {"crit_chance_modifier": 1}]},
    "vyx_ability_barricade": {"base_stats": {"barricade_hp": 1, "ability_points_required": 3,
        "ability_points_for_kills": {"infantry": 1, "germany": 1}}, "levels": [{}, {"barricade_hp": 1}]},
    "vyx_ability_propaganda": {"base_stats": {"duration": 1, "ability_points_required": 1,
        "ability_points_for_kills": {"infantry": 1, "germany": 1}}, "levels": [{}, {"duration": 1}]},
    "vyx_ability_pierce_armor": {"base_stats": {"armor_reduction": 1}, "levels": [{}, {"armor_reduction": 1}]}
})";

class VYXSpellsTest : public VyxBattleTest {
protected:
    void SetUp() override {
        VyxBattleTest::SetUp();
        plist::Elem abilities = game_test::configDict(15, "abilities");
        const nlohmann::json entries = nlohmann::json::parse(kAbilities);
        for (const auto& [name, entry] : entries.items()) {
            abilities.removeElem(name.c_str());
            game_test::addJsonElem(abilities, name.c_str(), entry);
        }
        ASSERT_NO_FATAL_FAILURE(begin());
    }
    void TearDown() override {
        battle::api::AbilitiesFactory::testing::setHook({});
        VyxBattleTest::TearDown();
    }

    void begin() {
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}),
                         squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
        start();
    }
    VYXSpells& spells() { return *field().getSpells(); }
    VYXSpell& spell(Spell type) { return *spells().getSpell(type); }

    // The unit's death as the translators post it, under its own kind or `as`.
    void kill(BattleUnit* unit, Name as = Name::Num) {
        battle::BattleEvent event(battle::BattleEvent::UnitDeath, unit->getUID(), 0, field().getBattleTime());
        event.set<int32_t>(16, int32_t(unit->getCurrentTeam()));
        event.set<int32_t>(20, int32_t(as == Name::Num ? unit->getUnit().getName() : as));
        unit->setHealth(0);
        field().getBattleLog().onEvent(event);
    }
    void killEnemy(Name kind) { kill(place(Team::Right, kind, {100, 50})); }
    std::vector<float> points() {
        std::vector<float> all;
        for (const VYXSpell& each : spells().getSpells())
            all.push_back(each.getPoints());
        return all;
    }
    // Enough kills for every spell that fills to be ready.
    void fillAll() {
        for (int i = 0; i < 3; ++i)
            killEnemy(Name::Stg44Soldiers);
    }
};

TEST_F(VYXSpellsTest, SixSpellsWithTheirAbilitiesAndTheDefaults) {
    ASSERT_EQ(6u, spells().getSpells().size());
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(type, spell(Spell(type)).getType());
        ASSERT_NE(nullptr, spell(Spell(type)).getAbility()) << type;
        EXPECT_EQ(VYXSpell::kAbilityTypes[size_t(type)], spell(Spell(type)).getAbility()->getType());
        EXPECT_EQ(type >= 1 && type <= 3, VYXSpell::isSupportType(unsigned(type)));
    }
    // The abilities came into the battle for the views.
    EXPECT_EQ(6u, vyx->listener.of("onStartAbility").size());
    EXPECT_FLOAT_EQ(5.0f, VYXSpells::getAbilitiesRadius());
    EXPECT_FLOAT_EQ(1.0f, spell(Pierce).getRequiredPoints());

    logs().expectLog(checkReport("type >= 0 && type <= int(mSpells.size()) - 1"));
    EXPECT_EQ(nullptr, spells().getSpell(6));
    EXPECT_EQ(nullptr, spells().getSpell(-1));
    EXPECT_EQ(VYXSpells::NotReady, spells().cast(6, {0, 0}));
}

TEST_F(VYXSpellsTest, EnemyKillsPayByTypeAndFactionAndNothingElseDoes) {
    killEnemy(Name::Stg44Soldiers);
    killEnemy(Name::UssrInfantry);
    killEnemy(Name::PanzerIv);
    // Rocket: 1 × 1 + 1 × 2 + 2 × 1; heal, barricade and propaganda: Germany's infantry only.
    EXPECT_EQ((std::vector<float>{5, 1, 0, 1, 1, 0}), points());

    // Own units, headquarters, barricades and defense buildings pay nothing.
    kill(place(Team::Left, Name::Stg44Soldiers, {10, 50}));
    for (Name kind : {Name::Barricade, Name::HqSniper, Name::HqMachinegun})
        kill(place(Team::Right, Name::Stg44Soldiers, {100, 50}), kind);
    kill(headquarters(Team::Right).front());
    EXPECT_EQ((std::vector<float>{5, 1, 0, 1, 1, 0}), points());
    // A kind without a faction of the table adds nothing either.
    spell(Rocket).onKill(Name::Barricade);
    EXPECT_FLOAT_EQ(5, spell(Rocket).getPoints());
}

TEST_F(VYXSpellsTest, TheSpellReadyFirstIsOfferedFirstAndStampsGoOnAcrossBattles) {
    VYXSpell* first = nullptr;
    EXPECT_FALSE(spells().getFirstReadySpell(&first));
    const int before = VYXSpell::getReadinessCounter();
    killEnemy(Name::Stg44Soldiers);
    // Heal and propaganda became ready in index order on one kill.
    EXPECT_EQ(before + 1, spell(Heal).getReadyStamp());
    EXPECT_EQ(before + 2, spell(Propaganda).getReadyStamp());
    killEnemy(Name::Stg44Soldiers);
    // The rocket strike is ready later, and now has the most points.
    EXPECT_EQ(before + 3, spell(Rocket).getReadyStamp());
    ASSERT_TRUE(spells().getFirstReadySpell(&first));
    EXPECT_EQ(Heal, first->getType());
    EXPECT_TRUE(spells().getFirstReadySpell(nullptr));

    renew();
    ASSERT_NO_FATAL_FAILURE(begin());
    killEnemy(Name::Stg44Soldiers);
    EXPECT_EQ(before + 4, spell(Heal).getReadyStamp());
}

TEST_F(VYXSpellsTest, TargetsAreTheLivingUnitsOfTheSideStrictlyInsideTheRadius) {
    BattleUnit* near = place(Team::Right, Name::Stg44Soldiers, {103, 50});
    BattleUnit* tie = place(Team::Right, Name::Stg44Soldiers, {97, 50});
    place(Team::Right, Name::Stg44Soldiers, {105, 50}); // on the circle: outside
    place(Team::Left, Name::UssrInfantry, {100, 51});   // the other side
    place(Team::Right, Name::PanzerIv, {100, 49})->setHealth(0);
    headquarters(Team::Right).front()->setPosition(101, 50);
    const auto rocket = spell(Rocket).findTargets({100, 50});
    EXPECT_EQ((std::vector<BattleUnit*>{near, tie}), std::vector<BattleUnit*>(rocket.begin(), rocket.end()));
    // Propaganda: the nearest only, the earlier of two at the same distance.
    const auto propaganda = spell(Propaganda).findTargets({100, 50});
    ASSERT_EQ(1u, propaganda.size());
    EXPECT_EQ(near, propaganda[0]);
    EXPECT_EQ(1u, spell(Heal).findTargets({100, 50}).size());
    EXPECT_TRUE(spell(Barricade).findTargets({100, 50}).empty());
}

TEST_F(VYXSpellsTest, EighteenInTheCircleGiveTheFirstSixteen) {
    std::vector<BattleUnit*> placed;
    for (int i = 0; i < 18; ++i)
        placed.push_back(place(Team::Right, Name::Stg44Soldiers, {200 + 0.1f * float(i), 50}));
    // Quietly: a crowd in the circle is no fault.
    const auto targets = spell(Pierce).findTargets({200, 50});
    ASSERT_EQ(16u, targets.size());
    EXPECT_EQ(std::vector<BattleUnit*>(placed.begin(), placed.begin() + 16),
              std::vector<BattleUnit*>(targets.begin(), targets.end()));
}

TEST_F(VYXSpellsTest, CastsAnswerByReadinessAndTargetsAndClearAsConfigured) {
    EXPECT_EQ(VYXSpells::NotReady, spells().cast(Rocket, {300, 50}));
    fillAll();
    const std::vector<float> filled = points();
    // Nobody at the point: nothing happens, nothing is cleared.
    EXPECT_EQ(VYXSpells::NoTargets, spells().cast(Rocket, {300, 50}));
    EXPECT_EQ(filled, points());
    place(Team::Right, Name::PanzerIv, {300, 50});
    EXPECT_EQ(VYXSpells::Cast, spells().cast(Rocket, {300, 50}));
    EXPECT_EQ((std::vector<float>(6, 0)), points());
    EXPECT_EQ(0, spell(Heal).getReadyStamp());

    // Without clearing for all only the cast spell starts over.
    game_test::configDict(27, "vyx.spells").addBool("clear_energy_for_all_spells", false);
    renew();
    ASSERT_NO_FATAL_FAILURE(begin());
    fillAll();
    const int healStamp = spell(Heal).getReadyStamp();
    // The barricade goes up wherever it is put.
    EXPECT_EQ(VYXSpells::Cast, spells().cast(Barricade, {50, 20}));
    EXPECT_FLOAT_EQ(0, spell(Barricade).getPoints());
    EXPECT_EQ(healStamp, spell(Heal).getReadyStamp());
    EXPECT_FLOAT_EQ(3, spell(Heal).getPoints());
    bool barricade = false;
    for (BattleUnit* unit : field().getUnits(Team::Left, -1, false))
        barricade = barricade || (unit->getUnit().getName() == Name::Barricade && unit->getX() == 50);
    EXPECT_TRUE(barricade);
}

TEST_F(VYXSpellsTest, ASpellWithoutAbilityFillsButDoesNotCast) {
    battle::api::AbilitiesFactory::testing::setHook(
        [](gameAPI::AbilityType, uint32_t, const char*, BattleUnit*) -> battle::api::Ability* {
            return nullptr;
        });
    renew();
    ASSERT_NO_FATAL_FAILURE(begin());
    EXPECT_EQ(nullptr, spell(Barricade).getAbility());
    fillAll();
    ASSERT_TRUE(spell(Barricade).isReady());
    EXPECT_EQ(VYXSpells::NoTargets, spells().cast(Barricade, {50, 20}));
    EXPECT_FLOAT_EQ(3, spell(Barricade).getPoints());
}

} // namespace vyx_spells_test
