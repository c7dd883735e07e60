#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/platform.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/metal/png_image.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"

#include "tests/VantorApp/game_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/event_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct RunRecord {
    std::vector<event::Id> events;
    std::vector<InputEvent> touches;
    int updatesInBackground = 0;
    bool inBackground = false;
    int engineInits = 0;
    int engineShutdowns = 0;
    std::string serverURL;
    std::shared_ptr<mtl::CommandQueue> queue;
};
RunRecord gRun;

using event::Id;

// The engine notices the run follows.
constexpr Id kFollowed[] = {Id::AppActivated,  Id::AppDeactivating,   Id::Touches,
                            Id::MemoryWarning, Id::EnteredBackground, Id::EnteringForeground};

void onEngineEvent(unsigned short number, void* param) {
    const Id id{number};
    gRun.events.push_back(id);
    if (id == Id::Touches)
        gRun.touches.push_back(*event::payload<Id::Touches>(param));
    if (id == Id::EnteredBackground || id == Id::EnteringForeground)
        gRun.inBackground = id == Id::EnteredBackground;
}

double backgroundRunTime() {
    return 5;
}

void frameWork(float) {
    if (gRun.inBackground)
        ++gRun.updatesInBackground;
    TolmarMTKView* view = TolmarMTKView::get();
    if (!view || !view->currentDrawable() || view->storedCommandBuffer())
        return;
    if (!gRun.queue)
        gRun.queue = view->device()->newCommandQueue();
    auto commands = gRun.queue->commandBuffer();
    mtl::RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = view->currentDrawable()->texture();
    pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
    pass.colorAttachments[0].clearColor = {0, 0.5, 1, 1};
    commands->renderCommandEncoder(pass)->endEncoding();
    view->setStoredCommandBuffer(commands);
    view->commitRenderCommands();
}

// The game root's hooks, as the game would answer them: five seconds of
// background run, and a renderer's part in each frame (clear the drawable, commit).
void onEngineInit() {
    ++gRun.engineInits;
    gRun.serverURL = app::getServerSettings().serverURL.data();
    platform::install::getBackgroundRunTime(backgroundRunTime);
    vary::addHandler(frameWork, 0);
    for (Id id : kFollowed)
        event::regHandler(id, onEngineEvent, true);
}

void onEngineShutdown() {
    ++gRun.engineShutdowns;
    vary::removeHandler(frameWork);
    for (Id id : kFollowed)
        event::unregHandler(id, onEngineEvent);
}

constexpr VantorViewController::GameHooks kGameHooks{onEngineInit, onEngineShutdown};

TEST(HeadlessRun, StartsTheEngineThroughTheShellAndEndsCleanly) {
    gRun = RunRecord();
    game_run::ScratchRun run(1000, 10);
    host::Options& options = run.options;
    run.writeScenario("@f5   touch began 100 50\n"
                      "@f6   touch moved 110 60\n"
                      "@f7   touch cancelled 120 70\n"
                      "@f10  memory_warning\n"
                      "@f20  background\n"
                      "@f200 foreground\n"
                      "@f210 terminate\n");

    const int status = run.run(kGameHooks);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gRun.engineInits, 1);
    EXPECT_EQ(gRun.engineShutdowns, 1);
    EXPECT_EQ(gRun.serverURL, "https://localhost/") << "the game root's hook filled the server settings";
    EXPECT_EQ(app::getInitCount(), 0u);

    EXPECT_EQ(gRun.events, (std::vector<Id>{Id::AppActivated, Id::Touches, Id::Touches, Id::Touches,
                                            Id::MemoryWarning, Id::AppDeactivating, Id::EnteredBackground,
                                            Id::EnteringForeground, Id::AppActivated, Id::AppDeactivating}));
    // Points times the screen scale (2), times the touch scale of the start record.
    ASSERT_EQ(gRun.touches.size(), 3u);
    const float scale = 2 / 1.171875f;
    EXPECT_EQ(gRun.touches[0].kind, 0u);
    EXPECT_FLOAT_EQ(gRun.touches[0].changed.positions[0].x, 100 * scale);
    EXPECT_FLOAT_EQ(gRun.touches[0].changed.positions[0].y, 50 * scale);
    EXPECT_EQ(gRun.touches[1].kind, 1u);
    EXPECT_FLOAT_EQ(gRun.touches[1].changed.previousPositions[0].x, 100 * scale);
    EXPECT_EQ(gRun.touches[2].kind, 2u);
    EXPECT_FLOAT_EQ(gRun.touches[2].all.positions[0].y, 70 * scale);

    // Five seconds of updates at 0.05 s in the background, then nothing until the foreground.
    EXPECT_GE(gRun.updatesInBackground, 99);
    EXPECT_LE(gRun.updatesInBackground, 100);

    // Frames 3-19 (the consent step takes the first three) and 200-209 were
    // shown; every tenth was saved.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.screenshotsDir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"frame_00010.png", "frame_00020.png"}));
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(options.screenshotsDir + "/frame_00020.png", frame));
    EXPECT_EQ(frame.width, 1334u);
    EXPECT_EQ(frame.height, 750u);
    EXPECT_EQ(std::vector<uint8_t>(frame.pixel(0, 0), frame.pixel(0, 0) + 4),
              (std::vector<uint8_t>{0, 128, 255, 255}));
}

} // namespace
