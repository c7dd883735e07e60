// The tutorial's QOR battle page over the trench rosters: the steps it asks
// for from show to the first own unit, the pause button of the lessons'
// battles, the packs of a new player and the look-ups of the scripts.
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Battle/UI/battle_page_fixture.h"
#include "tests/sources/Features/Tutorial/UI/Battle/lesson_row_runner.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_lesson_stage.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <algorithm>

namespace {

using battle::api::BattleState;
using mode_tutorial_test::Steps;
using test_support::logs;
using tutorial_logic::ui::QORBattlePage_Tutorial;

constexpr std::pair<const char*, const char*> kAtlases[] = {
    {"battle_qor_hud", "packs/features/battle_qor_hud"},
    {"trench", "packs/features/trench"},
    {"units_inventory", "packs/features/units_inventory"},
};

class TutorialQORPage : public battle_ui_test::BattlePageTest {
protected:
    using GlobalStepType = tutorial_logic::api::GlobalStepType;

    void SetUp() override {
        BattlePageTest::SetUp();
        game_test::mergeConfigPlist(27, "battle_trench_assault");
        for (const auto& [atlas, folder] : kAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, folder, file::stData)) << atlas;
        battle::ui::registerQORBattlePage();
        tutorial_logic::ui::registerQORBattlePage_Tutorial();
        lessons.setUp();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        lessons.tearDown();
        for (const auto& [atlas, folder] : kAtlases)
            Material::unloadAtlas(atlas);
        BattlePageTest::TearDown();
    }
    QORBattlePage_Tutorial* openAt(GlobalStepType global, uint32_t local) {
        lessons.at(global, local, "TRENCH_ASSAULT");
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        EXPECT_TRUE(attack.ownerSquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/qor_left_squad.textproto")));
        EXPECT_TRUE(attack.enemySquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/qor_right_squad.textproto")));
        EXPECT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
        return dynamic_cast<QORBattlePage_Tutorial*>(
            openPage(QORBattlePage_Tutorial::kPageName, Page::Params(gameAPI::context::Mode::Attack)));
    }
    void startBattle(QORBattlePage_Tutorial& page) {
        ASSERT_GE(frames.pumpUntilReal([] { return battle::view::getBattlefieldView()->isLoaded(); }), 0);
        runSeconds(1.1f);
        ASSERT_TRUE(test_support::tapElement(page.getStartButton()));
        runSeconds(1.6f);
        ASSERT_EQ(battlefield()->getState(), BattleState::Running);
    }
    mode_tutorial_test::LessonStage lessons;
};

TEST_F(TutorialQORPage, TheSecondLessonIsAskedForItsMomentsInOrder) {
    QORBattlePage_Tutorial* page = openAt(1, 22);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(find(tutorial_logic::ui::page_parts::kFakeButton), nullptr);
    runSeconds(3.0f);
    EXPECT_EQ(lessons.recorder.seen, (Steps{"1,23", "1,24"})) << "before-battle HUD, then its show effect";

    lessons.recorder.seen.clear();
    ASSERT_NO_FATAL_FAILURE(startBattle(*page));
    const Steps& seen = lessons.recorder.seen;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "1,27") << "the battle started";
    ASSERT_NE(find("__content.PauseBtn"), nullptr);
    EXPECT_EQ(find("__content.PauseBtn")->getHiddenMask() & 1, 1) << "hidden in the lessons' battles";
}

} // namespace

TEST_F(TutorialQORPage, ThePauseButtonStaysFromTheSandboxOn) {
    struct Case {
        GlobalStepType global;
        bool hidden;
    };
    for (const Case& c : {Case{3, true}, Case{8, true}, Case{6, false}}) {
        SCOPED_TRACE(c.global);
        QORBattlePage_Tutorial* page = openAt(c.global, 0);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle(*page));
        ASSERT_NE(find("__content.PauseBtn"), nullptr);
        EXPECT_EQ((find("__content.PauseBtn")->getHiddenMask() & 1) != 0, c.hidden);
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(TutorialQORPage, ANewPlayerUpToTheSandboxGoesWithoutTheCommonPack) {
    const auto hasCommon = [] {
        const std::vector<String> packs = QORBattlePage_Tutorial::getRequiredPacks();
        return std::find(packs.begin(), packs.end(), String("common")) != packs.end();
    };
    lessons.at(6, 0, "TRENCH_ASSAULT");
    EXPECT_FALSE(hasCommon());
    lessons.at(7, 0, "TRENCH_ASSAULT");
    EXPECT_TRUE(hasCommon());
}

TEST_F(TutorialQORPage, TheScriptsFindTheStartButtonAndTheFirstSpawnCard) {
    QORBattlePage_Tutorial* page = openAt(1, 22);
    ASSERT_NE(page, nullptr);
    find("__content.StartBtn")->setHidden(true, 0);
    ASSERT_EQ(page->getStartButton(), find("__content.StartBtn"));
    EXPECT_EQ(find("__content.StartBtn")->getHiddenMask() & 1, 0);
    EXPECT_EQ(page->getFirstOrderCard(), nullptr) << "no spawn strip before the battle";

    find("__content.StartBtn")->destroy();
    logs().expectLog("!\"Fail to find start button!\"");
    EXPECT_EQ(page->getStartButton(), nullptr);
}

TEST_F(TutorialQORPage, TheLessonsStartButtonWaitsForBothSides) {
    QORBattlePage_Tutorial* page = openAt(1, 22);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(frames.pumpUntilReal([] { return battle::view::getBattlefieldView()->isLoaded(); }), 0);
    tutorial_test::LessonRowRunner rows;
    EXPECT_TRUE(rows.run(1, tutorial_logic::api::GameplayType::QOR, 23));
    EXPECT_EQ(tutorial_logic::ui::scripts::lookUp("qor.startButton").element, find("__content.StartBtn"));

    for (battle::api::BattleUnitSlot& slot : battlefield()->getUnitSlots()->getSlots(battle::Team::Right))
        slot.setUnit(nullptr);
    EXPECT_FALSE(rows.run(1, tutorial_logic::api::GameplayType::QOR, 24));
    EXPECT_EQ(rows.failed, std::vector<std::string>{"qor.startButton"}) << "no enemy to fight";
}

TEST_F(TutorialQORPage, TheSpawnLessonDragsFromTheFirstCardToTheFieldsLineFour) {
    QORBattlePage_Tutorial* page = openAt(1, 26);
    ASSERT_NE(page, nullptr);
    tutorial_test::LessonRowRunner rows;
    EXPECT_FALSE(rows.run(1, tutorial_logic::api::GameplayType::QOR, 27))
        << "no spawn strip before the battle";
    ASSERT_NO_FATAL_FAILURE(startBattle(*page));
    UIElement* card = page->getFirstOrderCard();
    ASSERT_NE(card, nullptr);

    // The spawn moment of each QOR lesson.
    for (const auto& [lesson, spawn] : {std::pair<GlobalStepType, uint32_t>{1, 27}, {2, 23}, {3, 18}}) {
        tutorial_logic::ui::lib::clearAll();
        EXPECT_TRUE(rows.run(lesson, tutorial_logic::api::GameplayType::QOR, spawn)) << lesson;
        EXPECT_NE(tutorial_logic::ui::lib::testing::hand(), nullptr) << lesson;
    }
    const std::optional<tutorial_logic::ui::page_parts::DragPoints> drag = page->getSpawnDrag();
    ASSERT_TRUE(drag.has_value());
    const tutorial_logic::ui::lib::RectF rect = tutorial_logic::ui::lib::getRect(card);
    EXPECT_FLOAT_EQ(drag->from.x, rect.x + 0.5f * rect.w);
    EXPECT_FLOAT_EQ(drag->from.y, rect.y + 0.5f * rect.h);
    // Back on the field: the road's start on the fixture's fifth line (45),
    // drawn at the screen's height over the 1463-point layout.
    const glm::vec2 screen = render::get()->getScreenSize();
    const glm::vec2 onField =
        battle::view::params::toBattle((drag->to - 0.5f * screen) / (screen.y / 1463.0f));
    EXPECT_NEAR(onField.x, 0.0f, 0.01f);
    EXPECT_NEAR(onField.y, 45.0f, 0.01f);
}
