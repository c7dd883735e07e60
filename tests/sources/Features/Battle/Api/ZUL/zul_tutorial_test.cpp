// The tutorial's grid battle in an entered game: the unfinished tutorial's
// own battle at the first country's fourth mission reads the tutorial's
// waves, leaves the formation as saved and forces its summons in
// configuration order.
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

namespace zul_tutorial_test {
namespace {

using battle::Team;
using battle::api::ZULBattlefield;
using Name = gameAPI::Unit::Name;

class ZULTutorial : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        game_test::installUnitConfigs();
        gameAPI::Unit::initSystem(100);
        game_test::installConfigText(27, "<key>base_defense</key><dict>"
                                         "<key>waves_config</key><array><dict/><dict/></array>"
                                         "<key>tutorial</key><dict><key>waves</key><array>"
                                         "<dict/><dict/><dict/><dict/></array>"
                                         "<key>summons</key><array>"
                                         "<dict><key>name</key><string>t_34</string>"
                                         "<key>slot</key><integer>4</integer></dict>"
                                         "<dict><key>name</key><string>ussr_infantry</string>"
                                         "<key>slot</key><integer>2</integer></dict>"
                                         "</array></dict></dict>");
        tutorial = tutorial_logic::api::TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        tutorial->setCompleted(false);
        game_test::FakeCampaign::get()->setProgress(0, 3);
    }
    void TearDown() override {
        battle.reset();
        gameAPI::power_calc::shutdown();
        ContextTest::TearDown();
    }

    // The squad: an infantry and a tank in the formation, artillery beside it.
    void begin(gameAPI::AttackingFeature* feature) {
        gameAPI::Squad::Records records;
        gameAPI::Formation::Pairs pairs;
        for (Name name : {Name::UssrInfantry, Name::T34, Name::Su76}) {
            gameAPI::Unit model;
            ASSERT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
            records.emplace_back(model);
            if (name != Name::Su76)
                pairs.emplace_back(uint32_t(pairs.size() + 1), model.getUID());
        }
        battle::api::AttackContext attack;
        attack.ownerSquad.set(std::move(records), gameAPI::Formation(pairs, {}), {});
        attack.enemySquad = attack.ownerSquad;
        battle = std::make_unique<battle_test::BattleOf<ZULBattlefield>>(1);
        ASSERT_TRUE(battle->context.load(feature, attack));
        ASSERT_TRUE(battle->begin(90));
    }
    unsigned filledSlots() const {
        unsigned filled = 0;
        for (const auto& slot : battle->field->getUnitSlots()->getSlots(Team::Left))
            filled += slot.getUnit() ? 1 : 0;
        return filled;
    }

    tutorial_logic::api::TutorialLogic* tutorial = nullptr;
    std::unique_ptr<battle_test::BattleOf<ZULBattlefield>> battle;
};

TEST_F(ZULTutorial, TheTutorialBattleForcesItsSummonsInOrderWithoutAutofill) {
    begin(tutorial);
    ZULBattlefield& field = *battle->field;
    ASSERT_TRUE(field.isTutorialBattle());
    EXPECT_EQ(field.getUnitGenerator()->getTotalWaves(), 3u);
    EXPECT_EQ(filledSlots(), 2u);

    ASSERT_EQ(field.getUnitGenerator()->summon(), 1u);
    ASSERT_EQ(field.getUnitGenerator()->summon(), 1u);
    ASSERT_EQ(field.getUnitGenerator()->summon(), 1u);
    EXPECT_EQ(field.findSlot(4)->getPendingUnit().getUnit().getName(), Name::T34);
    EXPECT_EQ(field.findSlot(2)->getPendingUnit().getUnit().getName(), Name::UssrInfantry);
    unsigned pending = 0;
    for (const auto& slot : field.getSlots())
        pending += slot.hasPendingUnit() ? 1 : 0;
    EXPECT_EQ(pending, 3u);
}

TEST_F(ZULTutorial, AnotherFeaturesBattleIsNoTutorialAndIsAutofilled) {
    battle_test::RecordingFeature feature;
    begin(&feature);
    EXPECT_FALSE(battle->field->isTutorialBattle());
    EXPECT_EQ(battle->field->getUnitGenerator()->getTotalWaves(), 1u);
    EXPECT_EQ(filledSlots(), 3u);
}

} // namespace
} // namespace zul_tutorial_test
