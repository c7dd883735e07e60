// The game as `vantor` runs it for a new VYX player while the tutorial config
// says "tutorial_force_skip": the entry skips the tutorial, the server hears
// of the skip at once, the game restarts and enters again as a completed
// player, on the mode map. The owner actions are read by protoc.
#include "TolmarEngine/native/ui/page_manager.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace tutorial_force_skip_run {
namespace {

constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";
constexpr int kSettledFrames = 40;

struct Seen {
    int framesOnModeMap = 0;
};
Seen gSeen;

// Ends the run once the mode map has stood for two seconds.
void onFrame(float) {
    if (!run_screens::currentPageNamed("ModeMapPage")) {
        gSeen.framesOnModeMap = 0;
        return;
    }
    if (++gSeen.framesOnModeMap == kSettledFrames)
        std::raise(SIGTERM);
}

using Hooks = game_run::FrameWatch<onFrame>;

class TutorialForceSkipRun : public game_run::RootRun {
protected:
    void SetUp() override {
        gSeen = Seen();
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("new_vyx.textproto"));
        const std::string tutorial =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>tutorial_force_skip</key><true/></dict></plist>\n";
        ASSERT_TRUE(server.enterConfigs({{"tutorial", test_support::encodeBase64(tutorial)}}));
    }
};

TEST_F(TutorialForceSkipRun, TheEntrySkipsTheTutorialOnceRestartsAndLandsOnTheModeMap) {
    game_run::expectNewPlayerLogs();
    EXPECT_EQ(run(Hooks::kHooks), 0);
    EXPECT_EQ(gSeen.framesOnModeMap, kSettledFrames) << "the run ended on the mode map";
    EXPECT_EQ(recordsOf(kEnterPath).size(), 2u) << "the skip restarted the game once";

    std::string actions;
    for (const std::string& text : kru_page_run::recordedActions(server))
        actions += text;
    size_t skips = 0;
    for (size_t at = actions.find("skip_tutorial {"); at != std::string::npos;
         at = actions.find("skip_tutorial {", at + 1))
        ++skips;
    EXPECT_EQ(skips, 1u) << actions;
    const size_t skip = actions.find("skip_tutorial {");
    ASSERT_NE(skip, std::string::npos) << actions;
    EXPECT_EQ(actions.find("complete_tutorial_step", skip), std::string::npos)
        << "nothing of the tutorial after the skip: " << actions;
}

} // namespace
} // namespace tutorial_force_skip_run
