// The activity event as `vantor` shows it, through the real host and game
// root, against the loopback fixture server with the running event of
// "ae_run": on the mode map the player opens the events chooser (as the
// map's events building does) and taps the event's card; the event's main
// popup opens on its rewards tab with the reward road's columns. Every fifth
// frame is saved as a PNG.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace activity_event_run {

using run_screens::currentPageNamed;

constexpr int64_t kNow = 1700000000;
// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

enum class Stage { ToModeMap, ToChooser, ToRewards, Done };

struct RunRecord {
    Stage stage = Stage::ToModeMap;
    int framesInStage = 0;
    bool tappedCard = false;
    int tab = -1;
    size_t roadColumns = 0;
    std::string lastScreen;
};
RunRecord gRun;

void moveTo(Stage stage) {
    gRun.stage = stage;
    gRun.framesInStage = 0;
}

size_t childrenOf(const UIElement* root, const char* path) {
    const UIElement* parent = root ? root->getChildByPath(path) : nullptr;
    size_t count = 0;
    for (const UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
        ++count;
    return count;
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    BasePage* top = run_screens::topPopup();
    switch (gRun.stage) {
    case Stage::ToModeMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            PopupPage::show("ChooseEventPopup", nullptr);
            moveTo(Stage::ToChooser);
        }
        break;
    case Stage::ToChooser:
        if (gRun.framesInStage == kSecond) {
            if (top && top->getName() == "ChooseEventPopup")
                if (UIElement* card = top->getRoot()->getChildByPath("Screen.Scroller._container.0.Button")) {
                    test_support::tapOnScreen(card);
                    gRun.tappedCard = true;
                }
            moveTo(Stage::ToRewards);
        }
        break;
    case Stage::ToRewards:
        if (top && top->getName() == "ActivityEventMainPopup" && gRun.framesInStage > kSecond) {
            if (const auto* popup = dynamic_cast<const activity_event::ui::ActivityEventMainPopup*>(top))
                gRun.tab = int(popup->getTabType());
            gRun.roadColumns = childrenOf(top->getRoot(), "Screen.Content.Layer_1.Scroller._container");
            moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

void init() {
    root::init();
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    root::shutdown();
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

using ActivityEventRun = game_run::RootRun;

TEST_F(ActivityEventRun, TheEventsChooserOpensTheEventOnItsRewardsRoad) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("ae_run.textproto"));
    ASSERT_TRUE(server.setServerTime(kNow));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.tappedCard);
    EXPECT_EQ(gRun.tab, int(activity_event::ui::ActivityEventMainPopup::TabType::Rewards));
    EXPECT_GT(gRun.roadColumns, 0u);

    const std::vector<std::string> frames = savedFrames();
    ASSERT_FALSE(frames.empty());
    std::ifstream last(frames.back(), std::ios::binary);
    std::string signature(8, '\0');
    last.read(signature.data(), 8);
    EXPECT_EQ(signature, std::string("\x89PNG\r\n\x1a\n", 8)) << frames.back();
}

} // namespace activity_event_run
