// The tutorial's VYX battle page over the VYX page fixture: the steps it asks
// for, the fourth battle's trimmed controls and the lessons' battle HUD
// without pause and auras, the saved flag on every show,
// the packs of a new player, the start buttons of the lesson's script and
// the hand a new unit of the player's ends on the three roads.
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"
#include "tests/sources/Features/Tutorial/UI/Battle/lesson_row_runner.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_lesson_stage.h"

#include <algorithm>

namespace {

using mode_tutorial_test::Steps;
using tutorial_logic::ui::VYXBattlePage_Tutorial;
using namespace vyx_battle_page_test;

class TutorialVYXPage : public VYXPage {
protected:
    void SetUp() override {
        VYXPage::SetUp();
        tutorial_logic::ui::registerVYXBattlePage_Tutorial();
        lessons.setUp();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        lessons.tearDown();
        VYXPage::TearDown();
    }
    VYXBattlePage_Tutorial* openAt(tutorial_logic::api::GlobalStepType global, uint32_t local) {
        lessons.at(global, local, "VYX");
        page_manager::gotoPage(VYXBattlePage_Tutorial::kPageName, Page::Params(Mode::Attack));
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<VYXBattlePage_Tutorial*>(page_manager::getCurrentPage());
    }

    mode_tutorial_test::LessonStage lessons;
};

TEST_F(TutorialVYXPage, TheFourthBattleTrimsTheControlsAndAsksForItsMoments) {
    VYXBattlePage_Tutorial* page = openAt(3, 40);
    ASSERT_NE(page, nullptr);
    runSeconds(3.0f);
    ASSERT_FALSE(lessons.recorder.seen.empty());
    EXPECT_EQ(lessons.recorder.seen.front(), "3,41") << "the before-battle HUD";
    EXPECT_EQ(lessons.recorder.seen.back(), "3,43")
        << "the upgrades panel after the HUD came in, with no unit choice";
    for (const char* path : {"__content.ToBaseBtn", "__content.CloseBtn"})
        if (UIElement* button = find(path))
            EXPECT_FALSE(button->isVisible()) << path;
    ASSERT_NE(find("__content.StartBtn"), nullptr);
    EXPECT_FLOAT_EQ(find("__content.StartBtn")->getPos().x, 0.0f);
    EXPECT_EQ(lessons.tutorial().getSavedData(VYXBattlePage_Tutorial::kSeenFlag).getInt64(0), 1);
    EXPECT_EQ(page->getStartButton(false), find("__content.StartBtn"));
}

// With the unit choice first, the page asks for the units button, then for
// the start once the choice made its button, then for the fight.
TEST_F(TutorialVYXPage, WithTheUnitChoiceTheLessonIsAskedForTheChoiceThenTheStartThenTheFight) {
    game_test::setConfigJson(27, "vyx", "choose_units_before_start", "true");
    ASSERT_NE(openAt(3, 40), nullptr);
    runSeconds(3.0f);
    EXPECT_EQ(lessons.recorder.seen, (Steps{"3,41", "3,42"}));
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    runSeconds(1.2f);
    ASSERT_NE(find("__content.StartBattleBtn"), nullptr);
    EXPECT_EQ(lessons.recorder.seen.back(), "3,43") << "the choice's start button";
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBattleBtn")));
    runSeconds(2.0f);
    EXPECT_EQ(lessons.recorder.seen.back(), "3,44") << "the battle HUD";
}

TEST_F(TutorialVYXPage, AnotherLessonKeepsTheControlsButStillSavesTheFlag) {
    ASSERT_NE(openAt(7, 0), nullptr);
    EXPECT_TRUE(lessons.recorder.seen.empty());
    ASSERT_NE(find("__content.CloseBtn"), nullptr);
    EXPECT_TRUE(find("__content.CloseBtn")->isVisible());
    EXPECT_EQ(lessons.tutorial().getSavedData(VYXBattlePage_Tutorial::kSeenFlag).getInt64(0), 1);
    const std::vector<String> packs = VYXBattlePage_Tutorial::getRequiredPacks();
    EXPECT_NE(std::find(packs.begin(), packs.end(), String("common")), packs.end());
}

TEST_F(TutorialVYXPage, TheSavedFlagStartsTheFourthBattleAtItsFight) {
    lessons.at(2, 0, "VYX");
    tutorial_logic::ui::steps::startGlobalStep(3, false);
    EXPECT_EQ(lessons.tutorial().getLocalStep(), 37) << "the VYX lesson's first step before the page showed";
    ASSERT_NE(openAt(2, 0), nullptr);
    tutorial_logic::ui::steps::startGlobalStep(3, false);
    EXPECT_EQ(lessons.tutorial().getLocalStep(), 44);
}

TEST_F(TutorialVYXPage, WithoutTheUnitChoiceTheStartBattleButtonIsMissing) {
    VYXBattlePage_Tutorial* page = openAt(3, 40);
    ASSERT_NE(page, nullptr);
    logs().expectLog("!\"Fail to find start button!\"");
    EXPECT_EQ(page->getStartButton(true), nullptr);
}

TEST_F(TutorialVYXPage, ANewPlayerWithoutPreFightAdsGoesWithoutTheCommonPack) {
    const auto hasCommon = [] {
        const std::vector<String> packs = VYXBattlePage_Tutorial::getRequiredPacks();
        return std::find(packs.begin(), packs.end(), String("common")) != packs.end();
    };
    lessons.at(5, 0, "VYX");
    EXPECT_FALSE(hasCommon());
    game_test::setConfigJson(67, "rewarded_features_settings.vyx_pre_fight_screen_ads", "is_enabled", "true");
    ASSERT_TRUE(VYXBattlePage_Tutorial::isPreFightAdsOn());
    EXPECT_TRUE(hasCommon()) << "the pre-fight ads' page needs it";
}

} // namespace

TEST_F(TutorialVYXPage, TheLessonsStartElementFollowsTheUnitChoiceSetting) {
    for (const bool chooseFirst : {false, true}) {
        SCOPED_TRACE(chooseFirst);
        game_test::setConfigJson(27, "vyx", "choose_units_before_start", chooseFirst ? "true" : "false");
        ASSERT_NE(openAt(3, 40), nullptr);
        runSeconds(1.5f);
        if (chooseFirst) {
            ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
            runSeconds(1.2f);
        }
        const char* path = chooseFirst ? "__content.StartBattleBtn" : "__content.StartBtn";
        UIElement* start = find(path);
        ASSERT_NE(start, nullptr) << path;
        tutorial_test::LessonRowRunner rows;
        EXPECT_EQ(tutorial_logic::ui::scripts::lookUp("vyx.startElement").element, start);
        EXPECT_TRUE(rows.run(3, tutorial_logic::api::GameplayType::VYX, 43));
        EXPECT_TRUE(rows.run(3, tutorial_logic::api::GameplayType::VYX, 44));
        EXPECT_EQ(start->getHiddenMask() & 1, 1) << "hidden once the battle runs";
        page_manager::shutdown();
        page_manager::init();
    }
}

// The lessons' battles keep the pause and the auras from the player, as the
// other modes' lessons do: the battle hints' cross stands where the enemy's
// auras button would, and a tap early or twice would open them over the
// lesson. A battle after the lessons keeps them.
TEST_F(TutorialVYXPage, TheLessonsBattleHUDKeepsThePauseAndTheAurasFromThePlayer) {
    for (const auto& [global, hidden] : {std::pair{3, true}, std::pair{14, false}}) {
        SCOPED_TRACE(global);
        ASSERT_NE(openAt(global, global == 3 ? 40 : 0), nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        runSeconds(1.0f);
        for (const char* path :
             {"__content.OpponentAurasBtn", "__content.PlayerAurasBtn", "__content.PauseBtn"}) {
            const UIElement* control = find(path);
            ASSERT_NE(control, nullptr) << path;
            EXPECT_EQ(control->getHiddenMask() != 0, hidden) << path;
        }
        page_manager::shutdown();
        page_manager::init();
    }
}

// On the three roads a unit of the player's made while the lesson's hand
// points ends the pointing; the enemy's leaves it, and so does any on the
// two-road field.
TEST_F(TutorialVYXPage, OnTheThreeRoadsThePlayersNewUnitEndsTheLessonsHand) {
    namespace lib = tutorial_logic::ui::lib;
    for (const bool threeRoads : {false, true}) {
        SCOPED_TRACE(threeRoads);
        battle::api::vyx_current_battle_context::testing::setLayout(threeRoads, false);
        VYXBattlePage_Tutorial* page = openAt(3, 40);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        battle::api::BattleUnit* own = nullptr;
        battle::api::BattleUnit* enemy = nullptr;
        for (battle::api::BattleUnit* unit : battlefield()->getBattleUnitList())
            (unit->getTeam() == Team::Left ? own : enemy) = unit;
        ASSERT_NE(own, nullptr);
        ASSERT_NE(enemy, nullptr);
        lib::addDragHand({100.0f, 100.0f}, {300.0f, 300.0f}, false);
        ASSERT_TRUE(lib::hasHand());
        page->onCreateUnit(*enemy, 0);
        EXPECT_TRUE(lib::hasHand()) << "the enemy's unit";
        page->onCreateUnit(*own, 0);
        EXPECT_EQ(lib::hasHand(), !threeRoads);
        lib::clearAll();
        battle::api::vyx_current_battle_context::testing::reset();
        page_manager::shutdown();
        page_manager::init();
    }
}
