// A headless run of the game root against the loopback fixture server on the
// owner "tops", its campaign past the intelligence's unlock (the bundle's
// onboarding config served with the enter opens the intelligence with the
// first real stage, as the events): the intelligence building of
// the mode map is tapped where it is drawn, the leaderboards popup opens on
// the campaign progress, asks the server for it, and shows the podium and
// the list of the answer, and a frame is saved with them on screen.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tops_run {

using run_screens::currentPageNamed;
using run_stages::kSecond;

constexpr const char* kContent = "Screen.Skin.Paper.Content";

enum class Stage { ToMap, ToTops, OnTops, Done };

struct RunRecord : run_stages::Progress<Stage> {
    int podium = 0;
    size_t rows = 0;
    bool pinned = false;
    int savedAt = -1;
    int frame = 0;
};
RunRecord gRun;

void watchFrame(float) {
    ++gRun.frame;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::ToMap:
        // Tapped again each second until no popup of the arrival stands over the map.
        if (currentPageNamed("ModeMapPage") && gRun.retapDue(2 * kSecond))
            run_stages::tapPath(UIElement::getScreen(), "MapViewRoot.Building_4.Button");
        if (page_manager::findPopup("TopsPopup"))
            gRun.moveTo(Stage::ToTops);
        if (gRun.framesInStage > 20 * kSecond)
            std::raise(SIGTERM);
        break;
    case Stage::ToTops: {
        auto* tops = dynamic_cast<PopupPage*>(page_manager::findPopup("TopsPopup"));
        UIElement* content = tops && tops->getRoot() ? tops->getRoot()->getChildByPath(kContent) : nullptr;
        UIElement* podium = content ? content->getChild("Top") : nullptr;
        UIElement* list = content ? content->getChild("Scroller") : nullptr;
        if (podium && list) {
            for (UIElement* place = podium->getFirstChild(); place; place = place->getNext())
                ++gRun.podium;
            gRun.rows = list->getProp<UIPDynamicScroller>()->getNumItems();
            const UIElement* bottom = content->getChild("PanelBottom");
            gRun.pinned = bottom && bottom->isVisible();
            gRun.moveTo(Stage::OnTops);
        } else if (gRun.framesInStage > 10 * kSecond) {
            std::raise(SIGTERM);
        }
        break;
    }
    case Stage::OnTops:
        // A second for the frame on screen to be saved.
        if (gRun.framesInStage == kSecond) {
            gRun.savedAt = gRun.frame;
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

// The bundle's onboarding config with the intelligence open from the stage's first mission.
std::string onboardingAtFirstMission() {
    std::ifstream in(test_support::sourceDir() + "/data/configs/game/simplified_onboarding.plist",
                     std::ios::binary);
    std::string plist{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string from = "<key>intelligence</key><dict><key>mission</key><integer>6</integer>";
    const size_t at = plist.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        plist.replace(at, from.size(), "<key>intelligence</key><dict><key>mission</key><integer>1</integer>");
    return plist;
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using TopsRun = game_run::RootRun;

TEST_F(TopsRun, TheIntelligenceOpensTheLeaderboardsWithPodiumAndRows) {
    gRun = RunRecord();
    options.screenshotEvery = kSecond;
    test_support::logs().expectLog("GameCenter login failed with error");
    // The owner's enter has no battle pass config; the server's rivals are
    // the folder's other player, whose eight units are one above what a
    // profile holds.
    test_support::logs().expectLog("elem.isValid()");
    test_support::logs().expectLog("units.size() <= 7");
    ASSERT_TRUE(server.scenario("tops.textproto"));
    ASSERT_TRUE(server.setServerTime(1767225600));
    ASSERT_TRUE(server.enterConfigs(
        {{"simplified_onboarding", test_support::encodeBase64(onboardingAtFirstMission())}}));
    EXPECT_EQ(run(kGameHooks), 0);

    ASSERT_NE(gRun.stage, Stage::ToMap) << "the intelligence never opened the leaderboards";
    ASSERT_EQ(gRun.stage, Stage::Done) << "the leaderboards never showed their podium and list";
    // A hundred players: three on the podium, the list's rows in view, and
    // the player, 150th, pinned below them.
    EXPECT_EQ(gRun.podium, 3);
    EXPECT_GE(gRun.rows, 3u);
    EXPECT_TRUE(gRun.pinned);
    EXPECT_FALSE(recordsOf("/proto_gs_api/owner/top_info").empty());
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace tops_run
