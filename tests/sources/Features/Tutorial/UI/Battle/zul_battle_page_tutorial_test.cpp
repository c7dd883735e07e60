// The tutorial's ZUL battle page over the grid fixture: the steps its
// battle's start, spawns, merges and frames ask for, the merge timer in
// battle time, the hidden controls, the unit-types panel enlarged and moved
// back (also by the sandbox's names), and a close in the middle of that move.
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/sources/Features/Battle/UI/ZUL/zul_page_fixture.h"
#include "tests/sources/Features/Tutorial/UI/Battle/lesson_row_runner.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_lesson_stage.h"

namespace {

using mode_tutorial_test::Steps;
using tutorial_logic::ui::ZULBattlePage_Tutorial;
using namespace zul_page_test;

class TutorialZULPage : public ZULPage {
protected:
    void SetUp() override {
        ZULPage::SetUp();
        tutorial_logic::ui::registerZULBattlePage_Tutorial();
        lessons.setUp();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        lessons.tearDown();
        ZULPage::TearDown();
    }
    ZULBattlePage_Tutorial* openAt(tutorial_logic::api::GlobalStepType global, uint32_t local) {
        lessons.at(global, local, "BASE_DEFENSE");
        return dynamic_cast<ZULBattlePage_Tutorial*>(open(ZULBattlePage_Tutorial::kPageName));
    }
    const Steps& seen() const { return lessons.recorder.seen; }
    // The fourth battle's lesson starts its battle by itself, so there is no
    // start to tap: its button goes while the battle starts.
    void waitUntilRunning() {
        ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
        ASSERT_GE(frames.pumpUntilReal([] { return zul() && zul()->getState() == BattleState::Running; }), 0)
            << "the battle ran without a start tapped";
        // The battle's HUD in place of the one before it.
        runSeconds(1.6f);
    }

    mode_tutorial_test::LessonStage lessons;
};

TEST_F(TutorialZULPage, TheBattleStartAndAPauseAskForTheSpawnStep) {
    ZULBattlePage_Tutorial* page = openAt(3, 23);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    EXPECT_EQ(seen(), (Steps{"3,24"}));
    page->setBattlePaused(true);
    EXPECT_EQ(zul()->getState(), BattleState::Paused);
    page->setBattlePaused(false);
    EXPECT_EQ(seen(), (Steps{"3,24"})) << "the step already ran";
    for (const char* control : {"PauseBtn", "AutoBtn", "PlayerAurasBtn", "OpponentAurasBtn", "2xBtn"})
        if (UIElement* element = find((std::string("__content.") + control).c_str()))
            EXPECT_EQ(element->getHiddenMask() & 1, 1) << control;
}

// The fourth battle's lesson opens without the HUD's opening, whose flash
// the versus glow is: the glow is out from the start.
TEST_F(TutorialZULPage, TheFourthBattleOpensWithoutTheVersusFlash) {
    ASSERT_NE(openAt(3, 23), nullptr);
    UIElement* glow = find("__content.VS.Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->isVisible());
}

TEST_F(TutorialZULPage, TheMergeWaitFindsAPairAndTheMergeFinishesAfterBattleTime) {
    loadBattleOfTwoKinds();
    ZULBattlePage_Tutorial* page = openAt(3, 23);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    lessons.tutorial().setLocalStep(30);
    lessons.recorder.seen.clear();
    placeIn(5, Name::UssrInfantry, 1);
    placeIn(2, Name::UssrInfantry, 1);
    frame();
    EXPECT_EQ(seen(), (Steps{"3,31"})) << "a pair at MergeWait";

    lessons.recorder.seen.clear();
    page->zul_onMerge(5);
    EXPECT_EQ(seen(), (Steps{"3,32"}));
    page->setBattlePaused(true);
    runSeconds(2.0f);
    EXPECT_EQ(seen(), (Steps{"3,32"})) << "the timer stands still while paused";
    page->setBattlePaused(false);
    runSeconds(0.5f);
    EXPECT_EQ(seen(), (Steps{"3,32"}));
    runSeconds(0.6f);
    EXPECT_EQ(seen(), (Steps{"3,32", "3,33"})) << "0.9 s of battle time";
}

TEST_F(TutorialZULPage, TheSpawnsLeadFromTheSecondWaveToTheMergeWait) {
    ZULBattlePage_Tutorial* page = openAt(3, 27);
    ASSERT_NE(page, nullptr);
    lessons.tutorial().setLocalStep(28);
    page->zul_onCellFilled(0, gameAPI::EquippedUnitWithState());
    EXPECT_EQ(seen(), (Steps{"3,29"})) << "the battle step lies behind; the wait for the spawn runs";
    page->zul_onCellPlaced(0);
    EXPECT_EQ(seen(), (Steps{"3,29", "3,30"}));
    page->zul_onCellPlaced(0);
    EXPECT_EQ(seen().size(), 2u);
}

// In the sandbox's help, whose battle waits for its start: the fourth
// battle's starts by itself and takes the panel with the HUD before it.
TEST_F(TutorialZULPage, TheUnitTypesPanelGrowsIntoTheMiddleAndMovesBack) {
    ZULBattlePage_Tutorial* page = openAt(6, 3);
    ASSERT_NE(page, nullptr);
    UIElement* panel = find("__content.UnitTypes");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getChild("Background"), nullptr);
    const glm::vec2 size = panel->getSize();
    const glm::vec2 pos = panel->getPos();
    page->showUnitTypesInfo();
    EXPECT_FLOAT_EQ(panel->getSize().x, size.x * 1.5f);
    EXPECT_FLOAT_EQ(panel->getSize().y, size.y * 1.5f);
    const glm::vec2 screen = render::get()->getScreenSize();
    const glm::vec2 centre = panel->getAbsPos() + 0.5f * panel->getSize();
    EXPECT_NEAR(centre.x, 0.5f * screen.x, 0.01f);
    EXPECT_NEAR(centre.y, 0.4f * screen.y, 0.01f);

    page->moveUnitTypesInfo();
    EXPECT_EQ(page->runningUnitTypesAnimations(), 2u);
    runSeconds(0.45f);
    EXPECT_NEAR(panel->getPos().x, pos.x, 0.01f);
    EXPECT_NEAR(panel->getPos().y, pos.y, 0.01f);
    EXPECT_EQ(page->runningUnitTypesAnimations(), 1u) << "the move finished, the fade still runs";
    runSeconds(0.3f);
    EXPECT_EQ(page->runningUnitTypesAnimations(), 0u);
}

// The sandbox's help reaches the panel by name, only on the ZUL page.
TEST_F(TutorialZULPage, TheSandboxsNamesShowThePanelAndMoveItBack) {
    namespace scripts = tutorial_logic::ui::scripts;
    scripts::Operation show;
    show.target = "zul.showUnitTypes";
    scripts::Operation move;
    move.target = "zul.moveUnitTypes";
    EXPECT_FALSE(scripts::runAction(show)) << "no ZUL page";
    ZULBattlePage_Tutorial* page = openAt(6, 3);
    ASSERT_NE(page, nullptr);
    UIElement* panel = find("__content.UnitTypes");
    ASSERT_NE(panel, nullptr);
    const glm::vec2 size = panel->getSize();
    EXPECT_TRUE(scripts::runAction(show));
    EXPECT_FLOAT_EQ(panel->getSize().x, size.x * 1.5f);
    EXPECT_TRUE(scripts::runAction(move));
    EXPECT_EQ(page->runningUnitTypesAnimations(), 2u);
}

TEST_F(TutorialZULPage, ClosingThePageDuringTheBackgroundFadeLeavesNothingBehind) {
    ZULBattlePage_Tutorial* page = openAt(3, 23);
    ASSERT_NE(page, nullptr);
    const unsigned freeWrappers = UIAffectorsWrapper::getNumFree();
    page->showUnitTypesInfo();
    page->moveUnitTypesInfo();
    runSeconds(0.45f);
    page_manager::gotoPage("ZULPageTestOther", Page::Params());
    runSeconds(0.3f);
    EXPECT_GE(UIAffectorsWrapper::getNumFree(), freeWrappers);
}

TEST_F(TutorialZULPage, TheFourthMissionOfTheFirstCountryAsksForTheSandboxHelp) {
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(0, 4);
    ASSERT_EQ(campaign->getCurrentMissionIndex(), 4);
    ASSERT_NE(openAt(6, 0), nullptr);
    EXPECT_EQ(seen(), (Steps{"6,4"}));
}

} // namespace

namespace {

TEST_F(TutorialZULPage, TheSandboxsPlacedBattleSetsTheConfiguredUnitsAndStartsByItself) {
    loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}}, {});
    plist::Elem units = game_test::configDict(kModesConfig, "base_defense.tutorial").addArray("units");
    // The squad has no such unit: it is skipped.
    units.addString(nullptr, gameAPI::Unit::nameToString(Name::Stg44Soldiers));
    units.addString(nullptr, gameAPI::Unit::nameToString(Name::UssrInfantry));
    game_test::FakeCampaign::get()->setProgress(0, 3);
    ASSERT_NE(openAt(6, 0), nullptr);
    const auto& slots = zul()->getUnitSlots()->getSlots(Team::Left);
    ASSERT_FALSE(slots.empty());
    ASSERT_NE(slots[0].getUnit(), nullptr);
    EXPECT_EQ(slots[0].getUnit()->getUnit().getUID(), 9001u);
    EXPECT_GE(frames.pumpUntilReal([] { return zul() && zul()->getState() == BattleState::Running; }), 0)
        << "no start tapped";
}

// A player who comes back to the fourth battle's lesson meets it running as
// a new one does, also with the campaign at another mission.
TEST_F(TutorialZULPage, TheFourthBattlesLessonStartsByItselfWhereverTheCampaignStands) {
    game_test::FakeCampaign::get()->setProgress(0, 0);
    ASSERT_NE(openAt(3, 22), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
}

} // namespace

namespace {

using tutorial_logic::api::GameplayType;

TEST_F(TutorialZULPage, TheMergeLessonDragsBetweenTheFirstMergeablePairOrCannotRun) {
    loadBattleOfTwoKinds();
    ZULBattlePage_Tutorial* page = openAt(3, 30);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    tutorial_test::LessonRowRunner rows;
    EXPECT_FALSE(rows.run(3, GameplayType::ZUL, 31));
    EXPECT_EQ(rows.failed, std::vector<std::string>{"zul.mergeDrag"});
    EXPECT_EQ(zul()->getState(), BattleState::Running) << "the row stopped before its pause";

    placeIn(5, Name::UssrInfantry, 1);
    placeIn(2, Name::UssrInfantry, 1);
    placeIn(7, Name::Stg44Soldiers, 1);
    EXPECT_TRUE(rows.run(3, GameplayType::ZUL, 31));
    EXPECT_NE(tutorial_logic::ui::lib::testing::hand(), nullptr);
    EXPECT_EQ(zul()->getState(), BattleState::Paused);
    const std::optional<tutorial_logic::ui::page_parts::DragPoints> drag = page->getMergeDrag();
    ASSERT_TRUE(drag.has_value());
    const glm::vec2 from = screenOf(centreOf(2));
    const glm::vec2 to = screenOf(centreOf(5));
    EXPECT_NEAR(drag->from.x, from.x, 0.5f);
    EXPECT_NEAR(drag->from.y, from.y, 0.5f);
    EXPECT_NEAR(drag->to.x, to.x, 0.5f);
    EXPECT_NEAR(drag->to.y, to.y, 0.5f);
    EXPECT_EQ(page->getHint(), nullptr);
}

TEST_F(TutorialZULPage, TheSecondWavesSpawnButtonWaitsForTheGenerator) {
    ZULBattlePage_Tutorial* page = openAt(3, 27);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    tutorial_test::LessonRowRunner rows;
    ASSERT_EQ(generator().canSummon(), ZULUnitGenerator::Allowed);
    EXPECT_TRUE(rows.run(3, GameplayType::ZUL, 28));
    EXPECT_EQ(tutorial_logic::ui::scripts::lookUp("zul.spawnButtonReady").element,
              find("__content.SpawnButton"));

    while (generator().canSummon() == ZULUnitGenerator::Allowed)
        generator().summon();
    EXPECT_FALSE(rows.run(3, GameplayType::ZUL, 28));
    EXPECT_EQ(rows.failed, std::vector<std::string>{"zul.spawnButtonReady"});
    EXPECT_NE(tutorial_logic::ui::scripts::lookUp("zul.spawnButton").element, nullptr)
        << "the button itself is there";
}

TEST_F(TutorialZULPage, TheLessonsPauseAndResumeTheBattle) {
    ZULBattlePage_Tutorial* page = openAt(3, 23);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    tutorial_test::LessonRowRunner rows;
    EXPECT_TRUE(rows.run(3, GameplayType::ZUL, 24));
    EXPECT_EQ(zul()->getState(), BattleState::Paused);
    EXPECT_TRUE(rows.run(3, GameplayType::ZUL, 26));
    EXPECT_EQ(zul()->getState(), BattleState::Running);
    page_manager::shutdown();
    page_manager::init();
    EXPECT_FALSE(rows.run(3, GameplayType::ZUL, 24)) << "no ZUL page";
}

} // namespace
