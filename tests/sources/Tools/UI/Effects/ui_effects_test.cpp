// UI effect patterns stepped on the virtual clock: registration, parallel
// refusal, stopping, delayed actions, parameters, elements that are missing
// or destroyed mid-run, advancing, and the popup-background fades.
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <vector>

namespace ui_effect_patterns {

using test_support::logs;
using ui_effects::EffectInfo;
using ui_effects::Step;

constexpr const char* kLabel = "TestPage";

// A step fading the element's alpha 0 → 1 over [start, end].
Step fade(const std::string& path, float start, float end) {
    Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(false, false, 0, start, end, 0.0f, 1.0f));
    return step;
}

class UIEffects : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ui_effects::init();
        root = ui_tools::createElem("Root", 0, UIElement::getScreen(), 0, 0);
        for (const char* name : {"A", "B"})
            ui_tools::createElem(name, 0, root, 0, 0);
        ui_tools::createElem("D", 0, ui_tools::createElem("C", 0, root, 0, 0), 0, 0);
    }
    void TearDown() override {
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        root->destroy();
        UIEngine::TearDown();
    }

    void add(std::vector<Step> steps, const char* name = "Show", bool parallel = false) {
        EffectInfo info(kLabel, name);
        info.steps = std::move(steps);
        info.parallel = parallel;
        ui_effects::addPattern(info);
    }
    bool start(const char* name = "Show", const ui_effects::Params& params = ui_effects::getEmptyParams()) {
        return ui_effects::start(root, kLabel, kLabel, name, params, [this] { ++finishes; });
    }
    float alphaOf(const char* path) { return root->getChildByPath(path)->getAlpha(); }
    void run(int frameCount) {
        for (int i = 0; i < frameCount; ++i)
            frames.frame();
    }
    size_t running() const { return ui_effects::getRunning().size(); }

    UIElement* root = nullptr;
    int finishes = 0;
};

TEST_F(UIEffects, DuplicateAndStepLessPatternsAreRefused) {
    add({fade("A", 0.0f, 0.5f)});
    EXPECT_TRUE(ui_effects::hasPattern(kLabel, "Show"));

    EffectInfo duplicate(kLabel, "Show");
    duplicate.steps.push_back(fade("B", 0.0f, 0.5f));
    const std::string taken = "Effect with label: 'TestPage' and name: 'Show' already exist\n";
    const std::string empty = "Effect with label: 'TestPage' and name: 'Empty' hasn't steps\n";
    logs().expectLog(taken);
    logs().expectLog(empty);
    ui_effects::addPattern(duplicate);
    ui_effects::addPattern(EffectInfo(kLabel, "Empty"));
    EXPECT_EQ(logs().count(taken), 1u);
    EXPECT_EQ(logs().count(empty), 1u);
    EXPECT_FALSE(ui_effects::hasPattern(kLabel, "Empty"));
    // The registered pattern is the first one: it fades A.
    ASSERT_TRUE(start());
    run(2);
    EXPECT_FLOAT_EQ(alphaOf("A"), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf("B"), 1.0f);
    // A refused pattern's templates stay its maker's.
    duplicate.steps[0].affectors[0]->release();
}

TEST_F(UIEffects, AParallelFalsePatternRunsOnceUnderItsOwnLabel) {
    add({fade("A", 0.0f, 0.25f)});
    ASSERT_TRUE(start());
    EXPECT_FALSE(start());
    run(3); // ended at 0.25 s
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(start());
    EXPECT_FALSE(start());
    ui_effects::stop(kLabel, "Show");
    EXPECT_TRUE(start());
    // Filed under another label, the pattern's own label finds no run.
    ui_effects::stopAll();
    ASSERT_TRUE(ui_effects::start(root, "Other", kLabel, "Show", ui_effects::getEmptyParams(), nullptr));
    EXPECT_TRUE(start());
}

TEST_F(UIEffects, StopEndsTheLabelOrTheNamedRunsWithoutOnFinish) {
    add({fade("A", 0.0f, 1.0f)}, "X", true);
    add({fade("B", 0.0f, 1.0f)}, "Y", true);
    ASSERT_TRUE(start("X"));
    ASSERT_TRUE(start("X"));
    ASSERT_TRUE(start("Y"));
    const unsigned freeWhileRunning = UIAffectorsWrapper::getNumFree();
    run(2);
    ui_effects::stop(kLabel, "X");
    ASSERT_EQ(running(), 1u);
    EXPECT_EQ(ui_effects::getRunning()[0].name, "Y");
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), freeWhileRunning + 2);
    run(2);
    // A keeps what the stopped run had reached.
    EXPECT_FLOAT_EQ(alphaOf("A"), 0.25f);
    EXPECT_FLOAT_EQ(alphaOf("B"), 0.5f);
    ui_effects::stop(kLabel, "");
    EXPECT_EQ(running(), 0u);
    run(8);
    EXPECT_EQ(finishes, 0);
    EXPECT_FLOAT_EQ(alphaOf("B"), 0.5f);
}

TEST_F(UIEffects, StepCallbacksGetTheResolvedPathAndDieWithTheRun) {
    std::vector<std::string> called;
    Step early = fade("A", 0.0f, 0.5f);
    early.callback = [&called](const char* path) { called.push_back(path); };
    early.callbackDelay = 0.25f;
    Step late = fade("C.D", 0.0f, 0.5f);
    late.callback = [&called](const char* path) { called.push_back(std::string("late ") + path); };
    late.callbackDelay = 2.0f;
    late.markerText = "marker";
    late.markerDelay = 3.0f;
    add({early, late});
    ASSERT_TRUE(start());
    EXPECT_EQ(vary::getNumObjects(ui_test::kGlobalTimersQueue), 3u);
    run(32); // 4 s
    EXPECT_EQ(called, std::vector<std::string>{"A"});
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(vary::getNumObjects(ui_test::kGlobalTimersQueue), 0u);
}

TEST_F(UIEffects, StartParametersChooseTheElementAndTheLaterPairWins) {
    Step chosen = fade("A", 0.0f, 0.5f);
    chosen.elementParam = "target";
    Step skipped = fade("C", 0.0f, 0.5f);
    skipped.elementParam = "nothing";
    int skippedCallbacks = 0;
    skipped.callback = [&skippedCallbacks](const char*) { ++skippedCallbacks; };
    skipped.callbackDelay = 0.0f;
    add({chosen, skipped});
    ASSERT_TRUE(start("Show", {{"target", "C.D"}, {"nothing", ""}, {"target", "B"}}));
    run(8);
    EXPECT_FLOAT_EQ(alphaOf("B"), 1.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(skippedCallbacks, 0);
    // Only B was faded; A, C and C.D were never touched.
    ui_effects::stopAll();
    root->getChildByPath("B")->setAlpha(0.5f, false);
    ASSERT_TRUE(start("Show", {{"target", "B"}}));
    run(2);
    EXPECT_FLOAT_EQ(alphaOf("B"), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf("A"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("C.D"), 1.0f);
}

TEST_F(UIEffects, NoElementFoundStartsAndSchedulesNothing) {
    Step missing = fade("Nowhere", 0.0f, 0.5f);
    int callbacks = 0;
    missing.callback = [&callbacks](const char*) { ++callbacks; };
    missing.callbackDelay = 0.0f;
    Step alsoMissing = fade("C.Nowhere", 0.0f, 0.5f);
    add({missing, alsoMissing});
    const unsigned free = UIAffectorsWrapper::getNumFree();
    EXPECT_FALSE(start());
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), free);
    run(4);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(vary::getNumObjects(ui_test::kGlobalTimersQueue), 0u);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(ui_effects::start(root, kLabel, kLabel, "Unknown", ui_effects::getEmptyParams(), nullptr));
}

TEST_F(UIEffects, TwoStepsOnOneElementEndAfterBoth) {
    add({fade("A", 0.0f, 0.25f), fade("A", 0.0f, 0.75f)});
    ASSERT_TRUE(start());
    ASSERT_EQ(ui_effects::getRunning()[0].wrappers.size(), 2u);
    run(4); // 0.5 s
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(ui_effects::getRunning()[0].wrappers.size(), 1u);
    run(2); // 0.75 s
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(UIEffects, AdvanceMovesTheLabelOnAndANegativeValueNothing) {
    add({fade("A", 0.0f, 1.0f)}, "X");
    add({fade("B", 0.0f, 1.0f)}, "Y");
    ASSERT_TRUE(start("X"));
    ASSERT_TRUE(start("Y"));
    ui_effects::advance(kLabel, "X", -1.0f);
    run(1);
    EXPECT_FLOAT_EQ(alphaOf("A"), 0.125f);
    // Every run of the label moves, whatever the name.
    ui_effects::advance(kLabel, "X", 0.5f);
    run(1);
    EXPECT_FLOAT_EQ(alphaOf("A"), 0.75f);
    EXPECT_FLOAT_EQ(alphaOf("B"), 0.75f);
}

TEST_F(UIEffects, PopupBackgroundFadesOfSeveralPopupsRunSideBySide) {
    std::vector<UIElement*> popups;
    for (const char* name : {"Popup1", "Popup2"}) {
        UIElement* popup = ui_tools::createElem(name, 0, root, 0, 0);
        ui_tools::createElem("_popup_back", 0, popup, 0, 0);
        popups.push_back(popup);
    }
    for (UIElement* popup : popups)
        EXPECT_TRUE(ui_effects::start(popup, "PopupBack", "", "OpenPopupBack", ui_effects::getEmptyParams(),
                                      nullptr));
    EXPECT_EQ(running(), 2u);
    run(1);
    for (UIElement* popup : popups)
        EXPECT_FLOAT_EQ(popup->getChild("_popup_back")->getFadeAlpha(), 0.5f);
    ui_effects::stop("PopupBack", "");
    EXPECT_EQ(running(), 0u);

    // Hiding fades to 0, then leaves the background whole for the next popup.
    UIElement* back = popups[0]->getChild("_popup_back");
    ASSERT_TRUE(ui_effects::start(popups[0], "PopupBack", "", "HidePopupBack", ui_effects::getEmptyParams(),
                                  [this] { ++finishes; }));
    run(1);
    EXPECT_FLOAT_EQ(back->getFadeAlpha(), 0.5f);
    run(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(back->getFadeAlpha(), 1.0f);
}

TEST_F(UIEffects, ADestroyedElementEndsItsRunOnce) {
    add({fade("A", 0.0f, 2.0f), fade("B", 0.0f, 0.25f)});
    const unsigned free = UIAffectorsWrapper::getNumFree();
    ASSERT_TRUE(start());
    run(1);
    root->getChild("A")->destroy();
    run(4);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), free);
    // Slots given back are not touched by a later stop, and the pattern runs
    // again where its elements are.
    UIElement* other = ui_tools::createElem("Other", 0, root, 0, 0);
    UIAffectorsWrapper* unrelated = UIAffectorsWrapper::create(other, -1);
    unrelated->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, 1.0f, 0.0f, 1.0f));
    ui_effects::stop(kLabel, "");
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), free - 1);
    EXPECT_TRUE(start());
    run(4);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(unrelated->getElement(), other);
}

TEST_F(UIEffects, AWrapperNoRunHoldsIsReported) {
    UIAffectorsWrapper* stray = UIAffectorsWrapper::create(root, -1);
    const std::string report =
        test_support::checkReport("!\"ui_effects::Listener::onUIAffectorsWrapperFinish() uiaw not found\"");
    logs().expectLog(report);
    ui_effects::Listener::onUIAffectorsWrapperFinish(stray);
    EXPECT_EQ(logs().count(report), 1u);
    UIAffectorsWrapper::destroy(stray);
}

TEST_F(UIEffects, RemovingPatternsStopsTheirRuns) {
    add({fade("A", 0.0f, 1.0f)}, "X");
    add({fade("B", 0.0f, 1.0f)}, "Y");
    ASSERT_TRUE(start("X"));
    ASSERT_TRUE(start("Y"));
    ui_effects::removePattern(kLabel, "X");
    EXPECT_FALSE(ui_effects::hasPattern(kLabel, "X"));
    EXPECT_EQ(running(), 1u);
    ui_effects::removePatterns(kLabel);
    EXPECT_FALSE(ui_effects::hasPattern(kLabel, "Y"));
    EXPECT_EQ(running(), 0u);
    EXPECT_TRUE(ui_effects::hasPattern("", "OpenPopupBack"));
    run(10);
    EXPECT_EQ(finishes, 0);
}

} // namespace ui_effect_patterns
