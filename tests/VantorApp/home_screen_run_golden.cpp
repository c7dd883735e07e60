// The home screen as `vantor` shows it, through the real host and game root,
// against the loopback fixture server with the typical base at T0: the run
// lands on the mode map, the player taps the base, the war base page shows
// under its HUD; then the player goes back to the map, waits until the
// airport's upgrade has ended and comes back, and the base presents it.
// Frames one second after the map and after the HUD came are compared with
// the committed goldens. The clock the game reads is the host's virtual one
// and random numbers are seeded, so frames come out the same every run.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "platform/kit/clock.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/api_tools.h"
#include "tests/VantorApp/fixed_frames.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace home_screen_run {

using run_stages::tapPath;
using run_stages::kSecond;
using run_screens::currentPageNamed;
using run_screens::hudShowing;

// The fixture's T0; the airport's upgrade ends 20 s later.
constexpr int64_t kT0 = 1767744000;
constexpr int64_t kAirportDone = kT0 + 20;
constexpr uint32_t kAirportId = 4;
constexpr double kWaitingStep = 0.95;

enum class Stage { ToMap, OnMap, ToBase, OnBase, BackToMap, Waiting, ToBaseAgain, OnBaseAgain, Done };

struct RunRecord : run_stages::Progress<Stage> {
    size_t buildingViews = 0;
    size_t upgradeTimers = 0;
    std::string buildersFirst;
    std::string buildersAgain;
    bool tappedBase = false;
    // The map's player block with its avatar, experience bar and VIP icon.
    bool playerBlock = false;
    bool tappedClose = false;
    bool keptMap = false;
    int mapKeptAt = 0;
    std::vector<uint32_t> presented;
    std::vector<uint32_t> upgradingAgain;
    // What was on screen at the last frame, for a run that stalls.
    std::string lastScreen;
};
RunRecord gRun;
std::optional<event::SmartListener> gListener;
std::string buildersText(BasePage* page) {
    UIElement* text =
        page->getRoot()->getChildByPath("Content.ResourcesPanel.HaveResourcesPanel.BuildersNumberPanel.Text");
    const UIPText* prop = text ? text->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "<none>";
}

size_t buildingViews(war_base::ui::WarBasePage* page) {
    const UIElement* root = page->getMapView().getRoot();
    size_t count = 0;
    for (const UIElement* child = root ? root->getFirstChild() : nullptr; child; child = child->getNext())
        count += std::string(child->getName().data()).rfind("Building_", 0) == 0;
    return count;
}

// The upgrade timers count from the server time of the latest answer, which
// arrives at a frame the network decides: the kept frame leaves them out, and
// their count is checked instead.
size_t hideUpgradeTimers(war_base::ui::WarBasePage* page) {
    const UIElement* root = page->getMapView().getRoot();
    size_t count = 0;
    for (UIElement* child = root ? root->getFirstChild() : nullptr; child; child = child->getNext())
        if (UIElement* timer = child->findChild("CurrentStateTimer")) {
            timer->setVisible(false);
            ++count;
        }
    return count;
}

// Downloads are given a minute of the game's frames to end.
constexpr int kDownloadsWait = 60 * kSecond;

bool downloadsRunning() {
    const downloader::api::State state = downloader::api::getState();
    return state != downloader::api::State::Ready && state != downloader::api::State::Invalid;
}

bool tapModeMapBase() {
    return tapPath(UIElement::getScreen(), "MapViewRoot.Building_0.Button");
}

game_run::FixedFrames gFixed;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    switch (gRun.stage) {
    case Stage::ToMap:
        if (currentPageNamed("ModeMapPage"))
            gRun.moveTo(Stage::OnMap);
        break;
    case Stage::OnMap:
        // The map's download indicator counts the start's downloads as the
        // loopback delivers them: the kept frame waits for them to end.
        if (gRun.framesInStage < kSecond || (!gRun.keptMap && downloadsRunning() &&
                                             gRun.framesInStage < kDownloadsWait))
            break;
        if (!gRun.keptMap) {
            gRun.keptMap = true;
            gRun.mapKeptAt = gRun.framesInStage;
            gFixed.keeper().keepNext();
            BasePage* map = currentPageNamed("ModeMapPage");
            UIElement* avatar = map ? map->getRoot()->getChildByPath("Content.PlayerInfoUI.Avatar") : nullptr;
            gRun.playerBlock = avatar && avatar->getChild("ExpBar") && avatar->getChild("VipIcon") &&
                               avatar->getChild("LevelBg");
        }
        else if (gRun.framesInStage == gRun.mapKeptAt + 2) {
            gRun.tappedBase = tapModeMapBase();
            gRun.moveTo(Stage::ToBase);
        }
        break;
    case Stage::ToBase:
        if (currentPageNamed("WarBasePage") && hudShowing("WarBasePage"))
            gRun.moveTo(Stage::OnBase);
        break;
    case Stage::OnBase:
        if (gRun.framesInStage == kSecond) {
            gFixed.keeper().keepNext();
            auto* page = dynamic_cast<war_base::ui::WarBasePage*>(currentPageNamed("WarBasePage"));
            gRun.buildingViews = page ? buildingViews(page) : 0;
            gRun.upgradeTimers = page ? hideUpgradeTimers(page) : 0;
            gRun.buildersFirst = page ? buildersText(page) : "<no page>";
        } else if (gRun.framesInStage == kSecond + 2) {
            BasePage* page = currentPageNamed("WarBasePage");
            gRun.tappedClose = page && tapPath(page->getRoot(), "Content.CloseBtn");
            gRun.moveTo(Stage::BackToMap);
        }
        break;
    case Stage::BackToMap:
        if (currentPageNamed("ModeMapPage"))
            gRun.moveTo(Stage::Waiting);
        break;
    case Stage::Waiting:
        // The airport's upgrade ends on the game queue while no view shows it.
        // No frame of the wait is checked, so the clock runs a second a frame.
        kit::driver::advanceClock(kWaitingStep);
        if (gRun.framesInStage > kSecond && api_tools::getServerTime() > kAirportDone + 1) {
            tapModeMapBase();
            gRun.moveTo(Stage::ToBaseAgain);
        }
        break;
    case Stage::ToBaseAgain:
        if (currentPageNamed("WarBasePage") && hudShowing("WarBasePage"))
            gRun.moveTo(Stage::OnBaseAgain);
        break;
    case Stage::OnBaseAgain:
        if (gRun.framesInStage == kSecond) {
            if (BasePage* page = currentPageNamed("WarBasePage"))
                gRun.buildersAgain = buildersText(page);
            if (const war_base::api::WarBase* base = war_base::api::WarBase::get())
                for (int64_t id : base->getSavedArray(war_base::view::MapView::kUpgradingKey))
                    gRun.upgradingAgain.push_back(uint32_t(id));
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

void init() {
    gFixed.fix();
    root::init();
    gListener.emplace();
    gListener->regEvent<game_event::Id::BuildingUpgradePresented>([](war_base::api::Building* building) {
        gRun.presented.push_back(building ? building->getId() : 0);
    });
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    gListener.reset();
    root::shutdown();
    gFixed.release();
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

std::vector<std::string> playedEvents() {
    std::vector<std::string> paths;
    for (const audio::testing::InstanceRecord& record : audio::testing::instances())
        paths.push_back(record.path.substr(record.path.rfind('/') + 1));
    return paths;
}

using HomeScreenRun = game_run::RootRun;

TEST_F(HomeScreenRun, LandsOnTheModeMapEntersTheBaseAndPresentsAnUpgradeEndedAway) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    ASSERT_TRUE(server.setServerTime(kT0));
    // Only the kept frames are saved.
    options.screenshotsDir.clear();
    EXPECT_EQ(run(kGameHooks), 0);
    if (!gFixed.keeper().kept().empty())
        test_support::expectMatchesGolden(gFixed.keeper().kept()[0], "vantor", "mode_map", 2);
    if (gFixed.keeper().kept().size() > 1)
        test_support::expectMatchesGolden(gFixed.keeper().kept()[1], "vantor", "war_base", 2);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", the base tapped: " << gRun.tappedBase
        << ", on screen: " << gRun.lastScreen;
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/enter").size(), 1u);
    EXPECT_TRUE(gRun.tappedBase);
    EXPECT_TRUE(gRun.playerBlock);
    EXPECT_EQ(gFixed.keeper().kept().size(), 2u);
    // Nine of the eleven buildings have a view; the steel plant and the
    // airport keep both builders busy.
    EXPECT_EQ(gRun.buildingViews, 9u);
    EXPECT_EQ(gRun.upgradeTimers, 2u);
    EXPECT_EQ(gRun.buildersFirst, "0/2");
    const std::vector<std::string> played = playedEvents();
    EXPECT_NE(std::find(played.begin(), played.end(), "Amb_Modes_Loop"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "Amb_Base_Loop"), played.end());
    EXPECT_GE(std::count(played.begin(), played.end(), "Amb_Truck"), 3);

    // Back on the map and again on the base: the airport's end is presented
    // once, a builder is free and only the steel plant still upgrades.
    EXPECT_TRUE(gRun.tappedClose);
    EXPECT_EQ(gRun.presented, std::vector<uint32_t>{kAirportId});
    EXPECT_EQ(gRun.buildersAgain, "1/2");
    EXPECT_EQ(gRun.upgradingAgain, std::vector<uint32_t>{2});
}

} // namespace home_screen_run
