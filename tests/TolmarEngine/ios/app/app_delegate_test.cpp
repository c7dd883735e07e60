#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/view.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"

#include <cfloat>

namespace {

using shell_test::ShellTest;

double fiveSeconds() {
    return 5;
}

TEST_F(ShellTest, LaunchBuildsTheWindowAndStartsTheEngine) {
    launch();
    EXPECT_TRUE(app().isStatusBarHidden());
    EXPECT_EQ(delegate->applicationSupportedInterfaceOrientationsForWindow(app(), delegate->window.get()),
              24u);
    ASSERT_TRUE(delegate->window->isKeyWindow());
    EXPECT_TRUE(delegate->window->multipleTouchEnabled && delegate->window->exclusiveTouch);
    EXPECT_EQ(delegate->window->rootViewController, delegate->viewController);
    TolmarView* view = engineView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view, controller()->view().get());
    EXPECT_TRUE(view->multipleTouchEnabled && view->exclusiveTouch);
    EXPECT_EQ(view->subviews().back().get(), controller()->loadingScreen());
    EXPECT_NE(app::getInitCount(), 0u);
    EXPECT_EQ(hooks.engineInits, 1);
    EXPECT_TRUE(view->isAnimating());

    // The controller's own steps arrive at once; those of the delegate through the main queue.
    const std::vector<std::string> ownSteps{"Init Consent", "Init Services", "Init engine"};
    EXPECT_EQ(hooks.launchSteps, ownSteps);
    kit::RunLoop::main().runUntilIdle();
    ASSERT_GE(hooks.launchSteps.size(), 5u);
    EXPECT_EQ(hooks.launchSteps[3], "Init view");
    EXPECT_EQ(hooks.launchSteps[4], "Init account");
}

TEST_F(ShellTest, BackgroundTasksFollowActivation) {
    launch();
    platform::install::getBackgroundRunTime(fiveSeconds);
    resign();
    const auto task = delegate->mTaskId;
    EXPECT_NE(task, kit::Application::kBackgroundTaskInvalid);
    resign(); // a second resign begins no second task
    EXPECT_EQ(delegate->mTaskId, task);

    app().setApplicationIconBadgeNumber(3);
    activate();
    EXPECT_EQ(delegate->mTaskId, kit::Application::kBackgroundTaskInvalid);
    EXPECT_FALSE(app().hasBackgroundTask());
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(engineView()->isAnimating());
}

TEST_F(ShellTest, DeactivationKeepsTheLoopStoppedUntilTheNextActivation) {
    launch();
    resign();
    EXPECT_FALSE(controller()->needStartAnimationOnWillAppear());
    controller()->viewWillAppear(false);
    EXPECT_FALSE(engineView()->isAnimating());
    activate();
    EXPECT_TRUE(engineView()->isAnimating());
    controller()->viewWillDisappear(false);
    EXPECT_FALSE(engineView()->isAnimating());
}

TEST_F(ShellTest, TerminationShutsTheEngineDownOnce) {
    launch();
    std::shared_ptr<TolmarViewController> keep = delegate->viewController;
    delegate->applicationWillTerminate(app());
    EXPECT_EQ(delegate->viewController, nullptr);
    EXPECT_EQ(app::getInitCount(), 0u);
    EXPECT_EQ(TolmarView::get(), nullptr);
    EXPECT_EQ(hooks.engineShutdowns, 1);
    // Later notices find no controller.
    activate();
    resign();
    delegate->applicationDidReceiveMemoryWarning(app());
    keep.reset();
    terminate();
    EXPECT_EQ(hooks.engineShutdowns, 1);
}

TEST_F(ShellTest, HidingTheSplashInTheFirstSecondShowsNoLoadingText) {
    launch();
    kit::RunLoop::main().runFor(0.5);
    platform::hideSplashScreen();
    kit::RunLoop::main().runFor(2);
    EXPECT_FALSE(controller()->loadingText());
    EXPECT_FALSE(controller()->loadingIndicator());
    EXPECT_FALSE(controller()->loadingScreen());
}

TEST_F(ShellTest, LoadingTextLayouts) {
    struct Case {
        const char* profile;
        double w, h;
        kit::ActivityIndicatorView::Style style;
        kit::Point indicator;
        kit::Rect label;
        double font;
    };
    using Style = kit::ActivityIndicatorView::Style;
    for (const Case& c :
         {Case{"tablet", 1024, 768, Style::WhiteLarge, {780, 735}, {{800, 720}, {224, 30}}, 28},
          Case{"phone-x", 812, 375, Style::White, {652, 350}, {{672, 335}, {130, 30}}, 16},
          Case{"phone", 811.9, 375, Style::White, {661.9, 350}, {{681.9, 335}, {130, 30}}, 16},
          Case{"phone", 896, 414, Style::White, {746, 389}, {{766, 374}, {130, 30}}, 16}}) {
        kit::DeviceProfile profile = *kit::deviceProfileNamed(c.profile);
        profile.bounds = {c.w, c.h};
        kit::driver::setDeviceProfile(profile);
        launch();
        kit::RunLoop::main().runFor(1.0);
        const auto* indicator = controller()->loadingIndicator();
        const auto* label = controller()->loadingText();
        ASSERT_TRUE(indicator && label) << c.w;
        EXPECT_EQ(indicator->style(), c.style) << c.w;
        EXPECT_TRUE(indicator->isAnimating());
        EXPECT_NEAR(indicator->center().x, c.indicator.x, 1e-9) << c.w;
        EXPECT_NEAR(indicator->center().y, c.indicator.y, 1e-9) << c.w;
        EXPECT_NEAR(label->frame().origin.x, c.label.origin.x, 1e-9) << c.w;
        EXPECT_EQ(label->frame().size, c.label.size) << c.w;
        EXPECT_EQ(label->fontName, "Courier");
        EXPECT_EQ(label->fontSize, c.font) << c.w;
        EXPECT_EQ(label->textColor, 0xFFFFFFFFu);
        EXPECT_EQ(label->text, "Loading");
        terminate();
    }
}

using ShellDeathTest = ShellTest;

TEST_F(ShellDeathTest, AProjectMustMakeItsOwnControllerAndThereIsOneEngineView) {
    EXPECT_DEATH(TolmarAppDelegate().createViewController(), "You should override this method");
    auto view = TolmarMTKView::create({{0, 0}, {10, 10}});
    EXPECT_DEATH(TolmarMTKView::create({{0, 0}, {10, 10}}), "gInstance");
}

} // namespace
