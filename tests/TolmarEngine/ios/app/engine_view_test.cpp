#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/display.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/testing.h"
#include "platform/kit/touch_input.h"
#include "platform/kit/user_defaults.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/base/log_capture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

using test_support::logs;

namespace {

using shell_test::ShellTest;

TEST_F(ShellTest, StartRecordFollowsTheDeviceProfile) {
    struct Case {
        const char* profile;
        float uiScale, screenScale, touchScale;
        uint32_t maxSide, minSide;
    };
    for (const Case& c :
         {Case{"tablet-1x", 1.0f, 1, 1.0f, 1024, 768}, Case{"tablet", 2.0f, 2, 0.5f, 2048, 1536},
          Case{"phone-x", 1.7578125f, 3, 1 / 1.7578125f, 2436, 1125},
          Case{"phone", 1.171875f, 2, 1 / 1.171875f, 1334, 750}}) {
        useProfile(c.profile);
        launch();
        const app::InitParams& p = app::getInitParams();
        EXPECT_EQ(p.renderBackend, 1u) << c.profile;
        EXPECT_FLOAT_EQ(p.uiScale, c.uiScale) << c.profile;
        EXPECT_FLOAT_EQ(p.screenScale, c.screenScale) << c.profile;
        EXPECT_FLOAT_EQ(p.touchScale, c.touchScale) << c.profile;
        EXPECT_EQ(p.screenMaxSide, c.maxSide) << c.profile;
        EXPECT_EQ(p.screenMinSide, c.minSide) << c.profile;
        EXPECT_EQ(std::string(p.dataPath), scratch + "/bundle/data");
        EXPECT_EQ(std::string(p.documentsPath), scratch + "/home/Documents");
        EXPECT_EQ(std::string(p.persistentPath), scratch + "/home/Documents");
        EXPECT_EQ(std::string(p.cachePath), scratch + "/home/Caches");
        EXPECT_EQ(std::strlen(p.deviceId), 36u);
        EXPECT_STREQ(p.advertisingId, "");
        EXPECT_STREQ(p.androidDeviceId, "");
        terminate();
    }
}

TEST_F(ShellTest, PixelSidesAreTruncated) {
    kit::DeviceProfile odd = *kit::deviceProfileNamed("phone");
    odd.bounds = {667.5, 375.25};
    odd.scale = 3;
    kit::driver::setDeviceProfile(odd);
    launch();
    EXPECT_EQ(app::getInitParams().screenMaxSide, 2002u); // 2002.5
    EXPECT_EQ(app::getInitParams().screenMinSide, 1125u); // 1125.75
}

TEST_F(ShellTest, DeviceIdIsKeptAcrossLaunchesAndNeverLoggedWhole) {
    launch();
    const std::string first = app::getInitParams().deviceId;
    EXPECT_TRUE(logs().contains("No device ID found, generate new...!!!"));
    EXPECT_TRUE(logs().contains("Tolmar Device UID is\n'" + first.substr(0, 4) + "... (36 chars)'"));
    for (const auto& line : logs().texts())
        EXPECT_EQ(line.find(first), std::string::npos) << line;
    terminate();

    // A new process: the defaults are read again from their file.
    kit::driver::reloadUserDefaults();
    logs().clear();
    launch();
    EXPECT_EQ(std::string(app::getInitParams().deviceId), first);
    EXPECT_FALSE(logs().contains("generate new"));
    const auto stored = kit::UserDefaults::standard().dataForKey("tolmar_device_udid_new");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 64u);
}

TEST_F(ShellTest, UnusableStoredDeviceIdsAreReplaced) {
    struct Case {
        const char* what;
        std::vector<uint8_t> stored;
    };
    std::vector<uint8_t> noEnd(64, 'a');
    std::vector<uint8_t> nonAscii = {'a', 0xC3, 0xA9, 0};
    nonAscii.resize(64, 0);
    std::vector<uint8_t> leadingZero(64, 0);
    std::vector<uint8_t> shortTerminated = {'o', 'k', 0};
    std::vector<uint8_t> shortUnterminated(63, 'b');
    for (const Case& c : {Case{"64 bytes without an end", noEnd}, Case{"not ASCII", nonAscii},
                          Case{"empty text", leadingZero}, Case{"shorter than the field", shortTerminated},
                          Case{"shorter than the field, no end", shortUnterminated}}) {
        kit::UserDefaults::standard().setData("tolmar_device_udid_new", c.stored);
        logs().clear();
        const std::string id = TolmarView::getDeviceId();
        EXPECT_EQ(id.size(), 36u) << c.what;
        EXPECT_TRUE(logs().contains("Stored device ID is not usable")) << c.what;
        EXPECT_EQ(TolmarView::getDeviceId(), id) << c.what; // stored this time
    }
    // The longest usable id, and data past the field's end that it ignores.
    std::vector<uint8_t> longest(63, 'b');
    longest.push_back(0);
    kit::UserDefaults::standard().setData("tolmar_device_udid_new", longest);
    EXPECT_EQ(TolmarView::getDeviceId(), std::string(63, 'b'));
    longest.push_back('x');
    kit::UserDefaults::standard().setData("tolmar_device_udid_new", longest);
    EXPECT_EQ(TolmarView::getDeviceId(), std::string(63, 'b'));
}

// A defaults file whose id line was cut inside the id but kept its newline
// still reads as hex: the shortened id must not go out as the device's.
TEST_F(ShellTest, AnIdCutInsideItsStoredLineIsReplaced) {
    launch();
    const std::string first = app::getInitParams().deviceId;
    terminate();
    const std::string path = scratch + "/home/Preferences/user_defaults";
    std::string text;
    {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string hexId;
    for (unsigned char c : first.substr(0, 20))
        hexId += "0123456789abcdef"[c >> 4], hexId += "0123456789abcdef"[c & 15];
    const size_t at = text.find(hexId);
    ASSERT_NE(at, std::string::npos) << text;
    const size_t lineEnd = text.find('\n', at);
    ASSERT_NE(lineEnd, std::string::npos);
    text.erase(at + hexId.size(), lineEnd - at - hexId.size());
    std::ofstream(path, std::ios::trunc) << text;

    kit::driver::reloadUserDefaults();
    logs().clear();
    launch();
    const std::string second = app::getInitParams().deviceId;
    EXPECT_TRUE(logs().contains("Stored device ID is not usable"));
    EXPECT_EQ(second.size(), 36u);
    EXPECT_NE(second, first.substr(0, 20));
    EXPECT_NE(second, first);
}

std::vector<InputEvent> gTouchEvents;
void recordTouch(InputEvent* touches) {
    gTouchEvents.push_back(*touches);
}

TEST_F(ShellTest, TouchesBecomeScaledTouchRecords) {
    useProfile("phone");
    gTouchEvents.clear();
    launch();
    event::regHandler<event::Id::Touches, &recordTouch>();
    using kit::TouchPhase;
    // Eleven fingers: the eleventh is dropped from both parts.
    std::vector<kit::driver::Finger> fingers;
    for (int i = 0; i < 11; ++i)
        fingers.push_back({i, {10.0 * i, 20}});
    kit::driver::sendTouches(TouchPhase::Began, fingers);
    kit::driver::sendTouches(TouchPhase::Moved, {{1, {15, 30}}});
    kit::driver::sendTouches(TouchPhase::Cancelled, fingers);
    event::unregHandler<event::Id::Touches, &recordTouch>();

    ASSERT_EQ(gTouchEvents.size(), 3u);
    const float pixelsToUi = 2 * app::getInitParams().touchScale;
    const InputEvent& began = gTouchEvents[0];
    EXPECT_EQ(began.kind, 0u);
    EXPECT_EQ(began.changed.count, 10u);
    EXPECT_EQ(began.all.count, 10u);
    EXPECT_FLOAT_EQ(began.changed.positions[9].x, 90 * pixelsToUi);
    EXPECT_FLOAT_EQ(began.changed.positions[9].y, 20 * pixelsToUi);

    const InputEvent& moved = gTouchEvents[1];
    EXPECT_EQ(moved.kind, 1u);
    EXPECT_EQ(moved.changed.count, 1u);
    EXPECT_FLOAT_EQ(moved.changed.positions[0].x, 15 * pixelsToUi);
    EXPECT_FLOAT_EQ(moved.changed.previousPositions[0].x, 10 * pixelsToUi);
    EXPECT_FLOAT_EQ(moved.changed.previousPositions[0].y, 20 * pixelsToUi);
    EXPECT_FLOAT_EQ(moved.all.positions[1].y, 30 * pixelsToUi);

    EXPECT_EQ(gTouchEvents[2].kind, 2u); // a cancel ends the touches
    EXPECT_EQ(gTouchEvents[2].changed.count, 10u);
    for (uint8_t b : gTouchEvents[2].reserved)
        EXPECT_EQ(b, 0);
}

double gBackgroundSeconds = 0;
double backgroundRunTime() {
    return gBackgroundSeconds;
}

TEST_F(ShellTest, BackgroundRunUpdatesWithoutDrawingThenEndsTheTask) {
    launch();
    TolmarView* view = engineView();
    EXPECT_FALSE(view->needBGRun());
    gBackgroundSeconds = 5;
    platform::install::getBackgroundRunTime(backgroundRunTime);
    EXPECT_TRUE(view->needBGRun());

    resign();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_TRUE(view->isInBackgroundRun());
    EXPECT_NE(delegate->mTaskId, kit::Application::kBackgroundTaskInvalid);
    EXPECT_TRUE(app().hasBackgroundTask());
    kit::RunLoop::main().runFor(4.99);
    EXPECT_TRUE(app().hasBackgroundTask());
    kit::RunLoop::main().runFor(0.02);
    EXPECT_FALSE(view->isInBackgroundRun());
    EXPECT_FALSE(app().hasBackgroundTask());
    EXPECT_EQ(delegate->mTaskId, kit::Application::kBackgroundTaskInvalid);

    // Stopping twice arms nothing more; starting again cancels a run in progress.
    view->stopAnimation();
    EXPECT_FALSE(view->isInBackgroundRun());
    view->startAnimation();
    view->startAnimation();
    EXPECT_TRUE(view->isAnimating());
    view->stopAnimation();
    EXPECT_TRUE(view->isInBackgroundRun());
    view->startAnimation();
    EXPECT_FALSE(view->isInBackgroundRun());
}

TEST_F(ShellTest, WithoutBackgroundRunTimeNothingIsArmed) {
    launch();
    gBackgroundSeconds = 0.5; // under a whole second
    platform::install::getBackgroundRunTime(backgroundRunTime);
    resign();
    EXPECT_FALSE(engineView()->isInBackgroundRun());
    platform::install::getBackgroundRunTime(nullptr);
    activate();
    resign();
    EXPECT_FALSE(engineView()->isInBackgroundRun());
    EXPECT_FALSE(app().hasBackgroundTask());
}

TEST_F(ShellTest, TheHostedViewDrawsAtEveryRefreshWhetherOrNotTheLoopRuns) {
    launch();
    auto* view = TolmarMTKView::get();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getDrawableSize(), (kit::Size{1024, 768}));
    resign();
    EXPECT_FALSE(view->isAnimating());
    const int64_t slot = view->currentFrameBufferIndex();
    kit::driver::fireDisplayLinks();
    kit::driver::fireDisplayLinks();
    EXPECT_EQ(view->currentFrameBufferIndex(), (slot + 2) % 3);
    terminate();
    EXPECT_EQ(kit::driver::displayLinkCount(), 0u);
}

TEST_F(ShellTest, WaitAlertComesAndGoesOnTheMainQueue) {
    launch();
    kit::RunLoop::main().runUntilIdle();
    std::thread worker([] { platform::showWaitIndicator(true); });
    worker.join();
    EXPECT_EQ(kit::testing::topPresented(), nullptr);
    kit::RunLoop::main().runUntilIdle();
    auto* alert = dynamic_cast<kit::AlertController*>(kit::testing::topPresented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "Please wait...");
    EXPECT_TRUE(alert->actions().empty());

    // Hiding dismisses whatever the root controller presents.
    engineView()->hideWaitAlert();
    controller()->presentViewController(std::make_shared<kit::AlertController>("Error", "x"), true);
    platform::showWaitIndicator(false);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kit::testing::topPresented(), nullptr);
}

std::atomic<bool> gProbeLoadedOffMain{false};

bool probeLoad(const char*, const char*, int, void**) {
    gProbeLoadedOffMain = !tools::isInMainThread();
    return true;
}

bool probeUnload(const char*, void*) {
    return true;
}

// The worker's run needs the loading context the Metal view gives through
// the platform table: without it the run would start again every frame and
// never end.
TEST_F(ShellTest, ABackgroundResourceRunLoadsInTheMetalViewsLoadingContext) {
    launch();
    ASSERT_TRUE(TolmarMTKView::get());
    static const resource_loader::TypeProcessor probe{probeLoad, probeUnload};
    resource_loader::setTypeProcessor(resource_loader::rtModel, &probe);
    std::vector<int> ends;
    event::SmartListener listener;
    listener.regEvent<event::Id::ResourceLoadingFinished>(
        [&ends](int cancelled) { ends.push_back(cancelled); });

    resource_loader::requestLoad(resource_loader::rtModel, "tank.obj", "models", 0);
    resource_loader::processResourcesAsync();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ends.empty() && std::chrono::steady_clock::now() < deadline) {
        // A refresh of the display's clock draws one engine frame.
        kit::RunLoop::main().runFor(1.0 / 60);
        kit::driver::fireDisplayLinks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ends, std::vector<int>{0});
    EXPECT_TRUE(gProbeLoadedOffMain);
    EXPECT_TRUE(resource_loader::isLoaded(resource_loader::rtModel, "tank.obj", "models", 0));
}

TEST_F(ShellTest, BackgroundSoundPreloadsBecomeTheLoadersWants) {
    launch();
    const unsigned before = resource_loader::getNumResources();
    EXPECT_TRUE(GameSoundTemplate::preloadSound("boom.wav", true));
    EXPECT_EQ(resource_loader::getNumResources(), before + 1);
    // Without a sound system the sound kind fails.
    logs().expectLog("resource 'boom.wav' on dir '' has processing error!\n");
    resource_loader::processAll();
    EXPECT_TRUE(resource_loader::hasError(resource_loader::rtSound, "boom.wav", "", 0));
}

} // namespace
