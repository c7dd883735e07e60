// The bundle's configs and the fixture server's answers against what the game
// reads of them, through the real host and game root over the checkout's
// data: a typical base with the missing-key report on lands on the mode map,
// taps the base, stays on the war base a while, and no config key it read was
// missing; a typical owner whose daily and weekly quests have ended renews
// them from the server without a report.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace config_keys_run {

using run_stages::kSecond;
using run_screens::currentPageNamed;
using run_screens::hudShowing;

// enter_base_typical's T0.
constexpr int64_t kT0 = 1767744000;
// A day after enter_typical's weekly quest list ends.
constexpr int64_t kQuestsEnded = 1768262400;
constexpr const char* kMissingKey = "config key missing: ";

enum class Stage { ToMap, ToBase, OnBase, Done };

struct RunRecord : run_stages::Progress<Stage> {
};
RunRecord gRun;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::ToMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > 2 * kSecond) {
            if (UIElement* base = UIElement::getScreen()->getChildByPath("MapViewRoot.Building_0.Button")) {
                test_support::tapOnScreen(base);
                gRun.moveTo(Stage::ToBase);
            }
        }
        break;
    case Stage::ToBase:
        if (currentPageNamed("WarBasePage") && hudShowing("WarBasePage"))
            gRun.moveTo(Stage::OnBase);
        break;
    case Stage::OnBase:
        // The base's cards, timers and popups read their configs meanwhile.
        if (gRun.framesInStage == 3 * kSecond) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class ConfigKeysRun : public game_run::RootRun {
protected:
    void completeSettings(root::Settings& settings) override { settings.reportMissingConfigKeys = "yes"; }
};

TEST_F(ConfigKeysRun, ATypicalBaseReadsNoKeyTheBundleLacks) {
    gRun = RunRecord();
    options.screenshotEvery = kSecond;
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    ASSERT_TRUE(server.setServerTime(kT0));
    EXPECT_EQ(run(kGameHooks), 0);

    ASSERT_EQ(gRun.stage, Stage::Done) << "stopped at stage " << int(gRun.stage);
    std::string missing;
    for (const std::string& text : test_support::logs().texts())
        if (text.starts_with(kMissingKey))
            missing += text;
    EXPECT_EQ(missing, "");
}

// The quests renewal needs no tap: the owner's lists ended long before the
// server's now, so the start asks for new ones at once.
void watchQuests(float) {
    if (gameAPI::context::getMode() == gameAPI::context::Mode::Owner && currentPageNamed("ModeMapPage") &&
        ++gRun.framesInStage == 3 * kSecond)
        std::raise(SIGTERM);
}

using QuestsRenewalRun = game_run::RootRun;

TEST_F(QuestsRenewalRun, EndedQuestListsComeBackFromTheServerWithoutAReport) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("enter_typical.textproto"));
    ASSERT_TRUE(server.setServerTime(kQuestsEnded));
    EXPECT_EQ(run(game_run::FrameWatch<watchQuests>::kHooks), 0);

    EXPECT_EQ(gRun.framesInStage, 3 * kSecond) << "the mode map was not reached";
    // The daily and the weekly list each ask once; an empty answer would have
    // logged the failed renewal's report and asked again.
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/get_quests").size(), 2u);
}

} // namespace config_keys_run
