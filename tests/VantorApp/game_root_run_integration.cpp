// The game as `vantor` runs it, in-process through the real host, shell,
// engine and game root, against the loopback fixture server as scripts/run
// starts it: the start-up chain signs in, starts the downloader and makes the
// first owner enter, the owner state loads and the page context opens the mode
// map; the run then ends as Ctrl-C would and the game root stops in order.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/standin.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/metal/png_image.h"
#include "platform/sdk/sdk.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace game_root_run {

struct RunRecord {
    int ownerContextLoads = 0;
    int framesOnMap = 0;
    std::string playerName;
};
RunRecord gRun;

// Frames the run goes on once the map page is there.
constexpr int kFramesOnMap = 10;

void onOwnerContextLoaded(unsigned short, void*) {
    ++gRun.ownerContextLoads;
}

void watchFrame(float) {
    const Page* page = page_manager::getCurrentPage();
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner || !page ||
        page->getName() != "ModeMapPage")
        return;
    if (gRun.framesOnMap++ == 0)
        gRun.playerName = PlayerProfile::get().getAccount().getName().data();
    if (gRun.framesOnMap == kFramesOnMap)
        std::raise(SIGTERM);
}

void init() {
    root::init();
    event::regHandler(game_event::Id::OwnerContextLoaded, onOwnerContextLoaded, true);
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    event::unregHandler(game_event::Id::OwnerContextLoaded, onOwnerContextLoaded);
    standin::clearJournal();
    root::shutdown();
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

using GameRootRun = game_run::RootRun;

TEST_F(GameRootRun, SignsInStartsTheDownloaderEntersTheServerOpensTheMapAndStopsInOrder) {
    gRun = RunRecord();
    // The headless device has no game-service player.
    test_support::logs().expectLog("GameCenter login failed with error");
    const int status = run(kGameHooks);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(gRun.framesOnMap, kFramesOnMap) << "the run reached the owner state and the map page";

    // The game's own launch steps, in order.
    std::vector<std::string> steps;
    for (const sdk::Call& call : sdk::Recorder::calls("crash"))
        if (call.op == "log" && call.args.at(0).rfind("launch_step_", 0) == 0)
            steps.push_back(call.args.at(0));
    const std::vector<std::string> gameSteps{"launch_step_login_to_gc", "launch_step_init_downloader",
                                             "launch_step_request_game_context"};
    std::vector<std::string> seen;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(seen), [&](const std::string& step) {
        return std::find(gameSteps.begin(), gameSteps.end(), step) != gameSteps.end();
    });
    EXPECT_EQ(seen, gameSteps);

    // One signed owner enter with the configs and the tablet's screen,
    // answered with the typical owner state, loaded into every feature once.
    const auto enters = recordsOf("/proto_gs_api/owner/enter");
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_TRUE(enters[0]["signature_ok"].get<bool>());
    proto_vantor::OwnerEnterRequest sent;
    ASSERT_TRUE(
        sent.ParseFromString(test_support::decodeBase64(enters[0]["message_b64"].get<std::string>())));
    EXPECT_EQ(sent.configs_size(), 68);
    EXPECT_EQ(sent.device_info().display_width(), 1024u);
    EXPECT_EQ(sent.device_info().display_height(), 768u);
    const auto typical = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
    EXPECT_EQ(gRun.playerName, typical.profile().player_info().name());
    EXPECT_EQ(gRun.ownerContextLoads, 1);

    // The stop, in order, from its first step to its last.
    const std::vector<std::string> stops{"gameAPI::protocol::deliverBeforeStop",
                                         "image_loader::shutdown",
                                         "game_achievements::shutdown",
                                         "game_account::shutdown",
                                         "ui_effects::shutdown",
                                         "rays_effect::stopAll",
                                         "collect_effect::stopAll",
                                         "ui_lib::shutdown",
                                         "page_context::shutdown",
                                         "page_manager::shutdown",
                                         "gameAPI::context::stop",
                                         "gameAPI::context::shutdown",
                                         "sfx_manager::shutdown",
                                         "SSISpriteAlphaClamp::shutdown",
                                         "SSISpriteBlur::shutdown",
                                         "SSISpriteHeatwave::shutdown",
                                         "SSISpriteTransparentRT::shutdown",
                                         "PacksManager::shutdown",
                                         "gdpr::api::shutdown",
                                         "downloader::api::shutdown",
                                         "GameSprite::shutdown",
                                         "UIAffectorsWrapper::shutdown",
                                         "ui_tools::releaseTapFx",
                                         "ultra_short_retention::shutdown",
                                         "game_analytics::shutdown"};
    EXPECT_EQ(standin::journal(), stops);
    // Every module let go of what it loaded, so the packs saw nothing forgotten.
    EXPECT_FALSE(test_support::logs().contains("forgot to unload"));

    // The first frame is the cleared drawable; by the last the map is drawn.
    const std::vector<std::string> files = savedFrames();
    ASSERT_GE(files.size(), 2u);
    png_io::Image first, last;
    ASSERT_TRUE(png_io::read(files.front(), first));
    ASSERT_TRUE(png_io::read(files.back(), last));
    EXPECT_EQ(first.width, 1024u);
    ASSERT_EQ(last.width, first.width);
    ASSERT_EQ(last.height, first.height);
    size_t changed = 0;
    for (uint32_t y = 0; y < first.height; ++y)
        for (uint32_t x = 0; x < first.width; ++x)
            changed += !std::equal(first.pixel(x, y), first.pixel(x, y) + 4, last.pixel(x, y));
    EXPECT_GT(changed, size_t(first.width) * first.height / 2) << "most of the screen shows the map";
}

// The page and the context's mode each frame ends on; the last are the run's
// last frame's.
struct LastFrame {
    std::string page;
    gameAPI::context::Mode mode = gameAPI::context::Mode::Owner;
};
LastFrame gLastFrame;
void noteLastFrame(float) {
    const Page* page = page_manager::getCurrentPage();
    gLastFrame = {page ? page->getName() : "", gameAPI::context::getMode()};
}

// `vantor --headless --frames 1200` as scripts/run starts it, without saved
// frames, so its frames cost next to nothing: the requests in flight hold
// each step until they are answered, so the last of the 1200 frames (20 s of
// game time) is on the map however fast the machine steps.
TEST_F(GameRootRun, TheReadmesCountedRunEndsOnTheMapWithoutScreenshots) {
    gLastFrame = LastFrame();
    test_support::logs().expectLog("GameCenter login failed with error");
    // Most of the 20 s go by on the map, where the typical owner's summon
    // faction and quest renewal come due: the bundle's summon config has no
    // faction period and the fixture server answers the quests request
    // without quests, and the game reports both.
    test_support::logs().expectLog("\"seconds > 0\"");
    test_support::logs().expectLog("\"success\"");
    options.frames = 1200;
    options.fixedStep = 1.0 / 60.0;
    options.screenshotsDir.clear();
    options.recordUnsavedFrames = true;
    EXPECT_EQ(run(game_run::FrameWatch<noteLastFrame>::kHooks), 0);
    EXPECT_EQ(gLastFrame.page, "ModeMapPage");
    EXPECT_EQ(gLastFrame.mode, gameAPI::context::Mode::Owner);
}

} // namespace game_root_run
