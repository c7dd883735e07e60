// The conductor over a recording performer: which step requests run, the
// abandon one queue-9 pass later with its skip and restart, the loop guard,
// the steps the entries send, and the mini tutorials' start and resumption.
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace {

using namespace tutorial_logic;
using api::TutorialLogic;
using test_support::logs;
using ui::scripts::OpKind;
using ui::steps::StepInfo;
using Actions = std::vector<std::string>;

class RecordingPerformer : public ui::scripts::Performer {
public:
    bool perform(const ui::scripts::Operation& operation) override {
        performed.push_back(operation.target);
        return operation.kind != OpKind::Raise || operation.target != "missing";
    }
    std::vector<std::string> performed;
};

class TutorialStepsTest : public game_test::WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        tutorial = TutorialLogic::testing::create();
        ui::scripts::setPerformer(&performer);
        ui::steps::testing::forgetAbandon();
    }
    void TearDown() override {
        ui::steps::setFeatureHooks({});
        ui::steps::stop();
        ui::scripts::setPerformer(nullptr);
        ui::scripts::setRows({});
        TutorialLogic::testing::remove();
        WrapperTest::TearDown();
    }

    // The tutorial at a global and local step of a gameplay type, loaded as
    // from an owner enter.
    void at(api::GlobalStepType global, uint32_t local, const char* gameplay = "GAMEPLAY_TYPE_NOT_SET") {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: " + std::to_string(global + 1) +
                " } } segments { create_gameplay: " + gameplay + " }",
            &response));
        ASSERT_TRUE(tutorial->load(response));
        tutorial->setLocalStep(int(local));
        game_test::takeActionTexts();
    }

    static ui::scripts::Row row(api::GlobalStepType global, uint32_t local, const char* target = "ok") {
        ui::scripts::Operation raise;
        raise.kind = OpKind::Raise;
        raise.target = target;
        return {global, std::nullopt, local, {raise}};
    }

    TutorialLogic* tutorial = nullptr;
    RecordingPerformer performer;
};

TEST_F(TutorialStepsTest, OnlyAForwardStepOfTheCurrentLessonAndVariantRuns) {
    ui::scripts::setRows({row(1, 6, "tank"), row(1, 4, "qor")});
    struct Case {
        const char* name;
        const char* gameplay;
        StepInfo request;
        bool runs;
    };
    const Case cases[] = {
        {"another global step", "GAMEPLAY_TYPE_NOT_SET", {2, 6}, false},
        {"not forward", "GAMEPLAY_TYPE_NOT_SET", {1, 5}, false},
        {"backward", "GAMEPLAY_TYPE_NOT_SET", {1, 4}, false},
        {"another variant's step", "TRENCH_ASSAULT", {1, 6}, false},
        {"forward", "GAMEPLAY_TYPE_NOT_SET", {1, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(at(1, 5, c.gameplay));
        performer.performed.clear();
        EXPECT_EQ(ui::steps::step(c.request), c.runs);
        EXPECT_EQ(tutorial->getLocalStep(), c.runs ? int(c.request.local) : 5);
        EXPECT_EQ(performer.performed,
                  c.runs ? std::vector<std::string>{"tank"} : std::vector<std::string>{});
    }
    runFrames(2);
    EXPECT_TRUE(restarts().empty());
}

TEST_F(TutorialStepsTest, TryStepRunsTheFirstRequestThatBelongs) {
    ui::scripts::setRows({row(0, 2, "first"), row(1, 3, "second")});
    ASSERT_NO_FATAL_FAILURE(at(1, 1));
    const StepInfo requests[] = {{0, 2}, {1, 3}, {1, 4}};
    EXPECT_TRUE(ui::steps::tryStep(requests));
    EXPECT_EQ(performer.performed, std::vector<std::string>{"second"});
    EXPECT_EQ(tutorial->getLocalStep(), 3);
    const StepInfo stale[] = {{1, 3}, {0, 9}};
    EXPECT_FALSE(ui::steps::tryStep(stale));
}

TEST_F(TutorialStepsTest, RepeatRunsTheCurrentMomentAgainAndTheFirstAfterAReportAtZero) {
    ui::scripts::setRows({row(4, 1, "one"), row(4, 3, "three")});
    ASSERT_NO_FATAL_FAILURE(at(4, 3));
    EXPECT_TRUE(ui::steps::repeatStep());
    EXPECT_EQ(tutorial->getLocalStep(), 3);

    ASSERT_NO_FATAL_FAILURE(at(4, 0));
    logs().expectLog(test_support::checkReport("ls > 0"));
    EXPECT_TRUE(ui::steps::repeatStep());
    EXPECT_EQ(tutorial->getLocalStep(), 1);
    EXPECT_EQ(performer.performed, (std::vector<std::string>{"three", "one"}));
}

TEST_F(TutorialStepsTest, AStepThatCannotRunAbandonsTheTutorialOnTheNextQueuePass) {
    ui::scripts::setRows({row(1, 5, "missing")});
    ASSERT_NO_FATAL_FAILURE(at(1, 4));
    EXPECT_TRUE(ui::steps::step({1, 5}));
    // Not inside the call that asked.
    EXPECT_FALSE(tutorial->isCompleted());
    EXPECT_TRUE(restarts().empty());

    frame();
    ASSERT_EQ(restarts().size(), 1u);
    EXPECT_EQ(restarts()[0].result, gameAPI::context::Result::TutorialError);
    EXPECT_FALSE(restarts()[0].hadResponse);
    EXPECT_EQ(restarts()[0].text, "global step: 'SecondBattle', local step: 'Battle_SelectTank_1'");
    EXPECT_TRUE(tutorial->isCompleted());
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.3 global_step: 2 local_step: 5"});
}

TEST_F(TutorialStepsTest, AnEmptyRowGoesOnAndAMomentWithoutARowAbandons) {
    ui::scripts::setRows({row(1, 5, "tank"), {1, std::nullopt, 4, {}}});
    ASSERT_NO_FATAL_FAILURE(at(1, 3));
    EXPECT_TRUE(ui::steps::step({1, 4}));
    EXPECT_EQ(tutorial->getLocalStep(), 4);
    runFrames(2);
    EXPECT_TRUE(restarts().empty());
    EXPECT_FALSE(tutorial->isCompleted());
    EXPECT_TRUE(performer.performed.empty());

    EXPECT_TRUE(ui::steps::step({1, 6}));
    runFrames(2);
    ASSERT_EQ(restarts().size(), 1u);
    EXPECT_EQ(restarts()[0].text, "global step: 'SecondBattle', local step: 'Battle_HelperDialog_2'");
}

TEST_F(TutorialStepsTest, ARunOperationEndsItsRow) {
    ui::scripts::Operation run;
    run.kind = OpKind::Run;
    run.target = "run";
    ui::scripts::Row running = row(1, 5, "before");
    running.operations.push_back(run);
    running.operations.push_back(row(1, 5, "after").operations.front());
    ui::scripts::setRows({running});
    ASSERT_NO_FATAL_FAILURE(at(1, 4));
    EXPECT_TRUE(ui::steps::step({1, 5}));
    EXPECT_EQ(performer.performed, (std::vector<std::string>{"before", "run"}));
    runFrames(2);
    EXPECT_TRUE(restarts().empty());
}

// The performer is asked for the target as for a Require: missing, the row
// goes on; found, a Run of the other moment stands for the rest of it.
TEST_F(TutorialStepsTest, ARunIfOperationRunsItsMomentOnlyWhenItsTargetIsFound) {
    struct Probe : ui::scripts::Performer {
        bool perform(const ui::scripts::Operation& operation) override {
            seen.push_back(std::to_string(int(operation.kind)) + " " + operation.target + " " +
                           std::to_string(operation.next.local));
            return operation.target != "missing";
        }
        std::vector<std::string> seen;
    };
    const auto op = [](OpKind kind, const char* target) {
        ui::scripts::Operation operation;
        operation.kind = kind;
        operation.target = target;
        operation.next = {1, 12};
        return operation;
    };
    const std::string require = std::to_string(int(OpKind::Require));
    const std::string raise = std::to_string(int(OpKind::Raise));
    const std::string run = std::to_string(int(OpKind::Run));
    Probe probe;
    ui::scripts::setPerformer(&probe);
    for (const char* target : {"there", "missing"}) {
        SCOPED_TRACE(target);
        probe.seen.clear();
        const ui::scripts::Operation row[] = {op(OpKind::RunIf, target), op(OpKind::Raise, "after")};
        EXPECT_TRUE(ui::scripts::perform(row));
        const bool found = std::string(target) == "there";
        EXPECT_EQ(probe.seen, found
                                  ? (std::vector<std::string>{require + " there 0", run + "  12"})
                                  : (std::vector<std::string>{require + " missing 0", raise + " after 12"}));
    }
}

TEST_F(TutorialStepsTest, AStepWithoutAScriptAbandonsToo) {
    ASSERT_NO_FATAL_FAILURE(at(9, 0));
    EXPECT_TRUE(ui::steps::step({9, 1}));
    runFrames(2);
    ASSERT_EQ(restarts().size(), 1u);
    EXPECT_EQ(restarts()[0].text, "global step: 'WarBaseCaptured_unused', local step: 'Local step: 1'");
}

TEST_F(TutorialStepsTest, ASecondAbandonInTheSameRunTurnsTheTutorialOffInsteadOfRestarting) {
    ASSERT_NO_FATAL_FAILURE(at(9, 0));
    EXPECT_TRUE(ui::steps::step({9, 1}));
    runFrames(2);
    ASSERT_EQ(restarts().size(), 1u);
    game_test::takeActionTexts();

    ASSERT_NO_FATAL_FAILURE(at(9, 0));
    EXPECT_TRUE(ui::steps::step({9, 1}));
    runFrames(2);
    EXPECT_EQ(restarts().size(), 1u);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
}

TEST_F(TutorialStepsTest, AMiniTutorialResumesTheMainLessonAtItsFirstStepWithAReport) {
    ASSERT_NO_FATAL_FAILURE(at(15, 2));
    ui::steps::startMiniTutorial(api::MiniTutorialType::SingleArena);
    EXPECT_EQ(tutorial->getGlobalStep(), 24);
    EXPECT_EQ(tutorial->getLocalStep(), 0);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});

    const size_t before = inFlight().size();
    ui::steps::finishMiniTutorial();
    ASSERT_EQ(inFlight().size(), before + 1);
    EXPECT_EQ(game_test::describe(batchOf(inFlight().back()).actions(0)).fields, "mini_tutorial_type: 4");
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(3));
    EXPECT_EQ(tutorial->getGlobalStep(), 15);
    EXPECT_EQ(tutorial->getLocalStep(), 0);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: 16"});
}

TEST_F(TutorialStepsTest, AMiniTutorialOfACompletedTutorialResumesNothing) {
    ASSERT_NO_FATAL_FAILURE(at(15, 2));
    tutorial->complete();
    ui::steps::startMiniTutorial(api::MiniTutorialType::Promote);
    ui::steps::finishMiniTutorial();
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(0));
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
}

// What the conductor asked of the features above it.
struct FeatureAnswers {
    uint64_t folders = 0;
    bool leaguesGate = false;
    bool mainPopupMark = false;
    bool promotable = false;
    bool periodicGate = false;
    std::vector<bool> suppressed;

    ui::steps::FeatureHooks hooks() {
        return {[this](int type, uint64_t amount) { return type == 6 && folders >= amount; },
                [this](bool on) { suppressed.push_back(on); },
                [this] { return leaguesGate; },
                [this] { return mainPopupMark; },
                [this] { return promotable; },
                [this] { return periodicGate; }};
    }
};

TEST_F(TutorialStepsTest, EnteringTheGameStartsTheLessonItStandsAt) {
    struct Case {
        const char* name;
        api::GlobalStepType stored;
        uint64_t folders;
        api::GlobalStepType started;
        std::vector<bool> suppressed;
    };
    const Case cases[] = {
        {"a summon lesson with a folder", 7, 1, 7, {true}},
        {"a summon lesson without folders fights the boss", 7, 0, 8, {true}},
        {"a battle lesson", 2, 0, 2, {true}},
        {"a hint after the war base", 14, 0, 14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeatureAnswers answers;
        answers.folders = c.folders;
        ui::steps::setFeatureHooks(answers.hooks());
        ASSERT_NO_FATAL_FAILURE(at(c.stored, 3));
        ui::steps::onEnterGame();
        EXPECT_TRUE(ui::lib::isInitialised());
        EXPECT_EQ(tutorial->getGlobalStep(), c.started);
        EXPECT_EQ(tutorial->getLocalStep(), 0);
        EXPECT_EQ(answers.suppressed, c.suppressed);
        EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: " + std::to_string(c.started + 1)});
        ui::steps::stop();
        EXPECT_FALSE(ui::lib::isInitialised());
        EXPECT_EQ(answers.suppressed.back(), false);
        ui::steps::setFeatureHooks({});
    }
}

// Each base lesson's last moment starts the next lesson through the base
// lessons' own rows (the sandbox's summon starts the boss battle at once),
// and the server hears of it; the boss battle's end also lets the
// notifications held back since the entry answer again.
TEST_F(TutorialStepsTest, EachBaseLessonsEndStartsTheNextLessonAndTheLastReleasesTheNotifications) {
    // Goes on to the lesson and runs the named actions, as the performer does.
    struct LessonPerformer : ui::scripts::Performer {
        bool perform(const ui::scripts::Operation& operation) override {
            if (operation.kind == OpKind::Next)
                ui::steps::goToGlobalStep(operation.next.global);
            return operation.kind != OpKind::Action || ui::scripts::runAction(operation) ||
                   operation.optional;
        }
    } lessons;
    ui::scripts::setPerformer(&lessons);
    ui::scripts::setRows(ui::scripts::baseLessonRows());
    ui::scripts::setAction("modemap.enableSummon", [](const ui::scripts::Operation&) { return true; });
    const struct {
        StepInfo last;
        api::GlobalStepType next;
        std::vector<bool> suppressed;
    } cases[] = {
        {{4, 11}, 6, {true}}, {{5, 2}, 6, {true}},          {{6, 1}, 8, {true}},
        {{7, 9}, 8, {true}},  {{8, 11}, 14, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last.global);
        FeatureAnswers answers;
        answers.folders = 1;
        ui::steps::setFeatureHooks(answers.hooks());
        ASSERT_NO_FATAL_FAILURE(at(c.last.global, 0, "KRU_ORIGINAL"));
        ui::steps::onEnterGame();
        ASSERT_EQ(tutorial->getGlobalStep(), c.last.global);
        tutorial->setLocalStep(int(c.last.local - 1));
        game_test::takeActionTexts();
        ASSERT_TRUE(ui::steps::step(c.last));
        EXPECT_EQ(tutorial->getGlobalStep(), c.next);
        EXPECT_EQ(answers.suppressed, c.suppressed);
        EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: " + std::to_string(c.next + 1)});
        ui::steps::stop();
    }
    ui::scripts::setAction("modemap.enableSummon", nullptr);
    ui::scripts::setPerformer(&performer);
}

// A lesson's end sends its next step twice; the way back from the battle
// enters the game again at that step and sends nothing more, until a stop
// (the game restarting) makes the next entry a first one.
TEST_F(TutorialStepsTest, TheWayBackFromABattleSendsNoStepTheServerHeardOf) {
    ASSERT_NO_FATAL_FAILURE(at(2, 15, "KRU_ORIGINAL"));
    size_t before = game_test::postedBatchCount();
    ui::steps::onEnterGame();
    ui::steps::goToGlobalStep(3);
    ui::steps::onEnterGame();
    EXPECT_EQ(game_test::actionTextsSince(before), (Actions{"9.1 step: 3", "9.1 step: 4", "9.1 step: 4"}));
    EXPECT_EQ(tutorial->getGlobalStep(), 3);
    ui::steps::stop();
    before = game_test::postedBatchCount();
    ui::steps::onEnterGame();
    EXPECT_EQ(game_test::actionTextsSince(before), Actions{"9.1 step: 4"});
}

TEST_F(TutorialStepsTest, ACompletedTutorialOrOneTheServerNeverToldOfStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(at(2, 0));
    tutorial->complete();
    ui::steps::onEnterGame();
    EXPECT_FALSE(ui::lib::isInitialised());

    TutorialLogic::testing::create();
    tutorial = TutorialLogic::get();
    ui::steps::onEnterGame();
    EXPECT_FALSE(ui::lib::isInitialised());
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
}

TEST_F(TutorialStepsTest, APageOpensTheMiniTutorialItLeadsInto) {
    struct Case {
        const char* page;
        std::vector<int> done;
        FeatureAnswers answers;
        api::GlobalStepType started;
    };
    FeatureAnswers gates;
    gates.leaguesGate = gates.mainPopupMark = gates.promotable = true;
    FeatureAnswers periodicGate;
    periodicGate.periodicGate = true;
    const Case cases[] = {
        {"SingleArenaLeaguesPopup", {}, gates, 24},
        {"SingleArenaLeaguesPopup", {}, {}, 15},
        {"SingleArenaLeaguesPopup", {3}, gates, 15},
        {"SingleArenaMainPopup", {}, gates, 24},
        {"SingleArenaMainPopup", {}, {}, 15},
        {"PromotePopup", {}, gates, 21},
        {"PromotePopup", {}, {}, 15},
        {"PeriodicEventMapPage", {}, {}, 22},
        {"PeriodicEventMapPage", {}, periodicGate, 15},
        {"PeriodicEventPage", {}, periodicGate, 22},
        {"PeriodicEventPage", {1}, {}, 15},
        {"StartIdleQuestPopup", {}, {}, 23},
        {"WarBasePage", {}, gates, 15},
        {"ModeMapPage", {}, gates, 15},
    };
    for (Case c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.started));
        ASSERT_NO_FATAL_FAILURE(at(15, 2));
        for (int kind = 0; kind < api::kMiniTutorialNum; ++kind)
            tutorial->setMiniTutorialCompleted(kind, false);
        for (int kind : c.done)
            tutorial->setMiniTutorialCompleted(kind, true);
        ui::steps::setFeatureHooks(c.answers.hooks());
        ui::steps::tryStartMiniTutorial(c.page);
        EXPECT_EQ(tutorial->getGlobalStep(), c.started);
        EXPECT_EQ(ui::lib::isInitialised(), c.started != 15);
        EXPECT_EQ(game_test::takeActionTexts(), Actions{});
        ui::steps::setFeatureHooks({});
        ui::steps::stop();
    }
}

TEST_F(TutorialStepsTest, TheSkipButtonLowersTheRaisedControlAndGoesOn) {
    struct Case {
        const char* name;
        int local;
        api::GlobalStepType global;
        Actions pending;
    };
    const Case cases[] = {
        {"to a global step", -1, 16, {"9.1 step: 17"}},
        {"to a local step", 4, 15, {}},
    };
    ui::scripts::setRows({row(15, 4, "four")});
    UIElement* screen = UIElement::getScreen();
    const glm::vec2 screenSize = screen->getSize();
    screen->setSize({1024, 768});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(at(15, 2));
        ui::lib::init();
        UIElement* control = UIElement::createChild("Control", UIElement::getScreen(), 5, true);
        const int z = control->getGlobalZOrder();
        ui::lib::highlight(control, true);
        ui::steps::setHighlighted(control);
        ui::lib::addShade();
        ui::lib::addSkipFullscreenButton(ui::lib::testing::root(), ui::lib::kLayerZ + 20, c.global, c.local);
        ASSERT_NE(ui::lib::testing::skipButton(), nullptr);
        const size_t before = inFlight().size();
        InputEvent down = test_support::oneFinger({300, 300}, 0);
        InputEvent up = test_support::oneFinger({300, 300}, 2);
        EXPECT_TRUE(ui::lib::handleTouch(down));
        ui::lib::handleTouch(up);
        EXPECT_EQ(control->getGlobalZOrder(), z);
        EXPECT_EQ(ui::steps::getHighlighted(), nullptr);
        EXPECT_EQ(ui::lib::testing::skipButton(), nullptr);
        EXPECT_EQ(ui::lib::testing::shade(), nullptr);
        EXPECT_EQ(tutorial->getGlobalStep(), c.global);
        EXPECT_EQ(inFlight().size(), before + (c.local < 0 ? 1 : 0));
        EXPECT_EQ(game_test::takeActionTexts(), c.pending);
        control->destroy();
        ui::steps::stop();
    }
    screen->setSize(screenSize);
    EXPECT_EQ(performer.performed, std::vector<std::string>{"four"});
}

// A page switch takes the raised control and the hand's target away while
// the layer still refers to both: they count as none from then on.
TEST_F(TutorialStepsTest, APageSwitchUnderARaisedControlAndAHandLeavesNothingDangling) {
    ASSERT_NO_FATAL_FAILURE(at(15, 2));
    ui::lib::init();
    UIElement* page = UIElement::createChild("Page", UIElement::getScreen(), 5, true);
    UIElement* control = UIElement::createChild("Control", page, 0, true);
    control->setSize({50, 40});
    ui::lib::highlight(control, true);
    ui::steps::setHighlighted(control);
    ui::lib::addHand(control, 0, true, -1);
    ui::lib::addSkipFullscreenButton(ui::lib::testing::root(), ui::lib::kLayerZ + 20, 16, -1);
    ASSERT_TRUE(ui::lib::hasHand());
    page->destroy();
    runFrames(2);
    EXPECT_EQ(ui::steps::getHighlighted(), nullptr);
    ui::lib::updateHand();
    EXPECT_EQ(ui::lib::testing::handTarget().w, 0.0f);
    ui::lib::beginStep();
    ui::lib::endStep();
    EXPECT_FALSE(ui::lib::hasHand());
    ui::steps::stop();
    EXPECT_EQ(ui::lib::testing::skipButton(), nullptr);
}

TEST_F(TutorialStepsTest, APageOfAnotherClassIsNoVariant) {
    EXPECT_EQ(ui::steps::getPage<Page>(nullptr, false), nullptr);
    logs().expectLog(test_support::checkReport("!\"Invalid page type!\""));
    EXPECT_EQ(ui::steps::getPage<Page>(nullptr, true), nullptr);
}

} // namespace

TEST_F(TutorialStepsTest, NamesFindTheirLookupsAndActionsUntilRemovedAndLessonsAddTheirRows) {
    namespace scripts = tutorial_logic::ui::scripts;
    UIElement* element = UIElement::create("Button", false);
    scripts::setLookup("page.button", [&] { return scripts::Target{nullptr, element}; });
    int ran = 0;
    scripts::setAction("page.pause", [&](const scripts::Operation& operation) {
        ++ran;
        return operation.optional;
    });
    scripts::Operation pause;
    pause.target = "page.pause";
    pause.optional = true;
    EXPECT_EQ(scripts::lookUp("page.button").element, element);
    EXPECT_FALSE(scripts::lookUp("page.other"));
    EXPECT_TRUE(scripts::runAction(pause));
    pause.target = "page.other";
    EXPECT_FALSE(scripts::runAction(pause));
    EXPECT_EQ(ran, 1);

    scripts::setLookup("page.button", nullptr);
    scripts::setAction("page.pause", nullptr);
    EXPECT_FALSE(scripts::hasLookup("page.button"));
    EXPECT_FALSE(scripts::hasAction("page.pause"));

    scripts::setRows({{1, std::nullopt, 2, {}}});
    scripts::addRows(
        {{1, tutorial_logic::api::GameplayType::ZUL, 3, {pause}}, {1, std::nullopt, 2, {pause}}});
    ASSERT_EQ(scripts::getRows().size(), 3u);
    EXPECT_TRUE(scripts::find(1, tutorial_logic::api::GameplayType::KRU, 2)->operations.empty());
    EXPECT_EQ(scripts::find(1, tutorial_logic::api::GameplayType::KRU, 3), nullptr);
    EXPECT_NE(scripts::find(1, tutorial_logic::api::GameplayType::ZUL, 3), nullptr);
    element->destroy();
}
