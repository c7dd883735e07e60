// Building on a free place as `vantor` does it, through the real host and game
// root against the loopback fixture server with a base that has free places
// and free builders: the run lands on the mode map, taps the base, taps the
// map's build marker, the buildings shop opens, its airport card's buy button
// is tapped, the shop closes on the new building, and the construction the
// server received is read back with protoc.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace war_base_build_run {

using run_screens::currentPageNamed;
using run_screens::hudShowing;
using run_screens::topPopup;

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;
// The fixture's T0.
constexpr int64_t kT0 = 1767744000;
// The free place of enter_base_free_place's first cluster.
constexpr uint32_t kFreePlace = 4;

enum class Stage { ToMap, ToBase, OnBase, ToShop, InShop, ToBuilt, Sending, Done };

struct RunRecord {
    Stage stage = Stage::ToMap;
    int framesInStage = 0;
    bool markerShown = false;
    bool tappedBuy = false;
    size_t airportsBefore = 0;
    size_t airportsAfter = 0;
    uint32_t newPlace = 0;
    std::string lastScreen;
};
RunRecord gRun;
const test_support::FixtureServer* gServer = nullptr;

std::vector<war_base::api::Building*> airports() {
    const war_base::api::WarBase* base = war_base::api::WarBase::get();
    return base ? base->getBuildings(war_base::api::Building::Type::Airport)
                : std::vector<war_base::api::Building*>();
}

bool serverGotActions() {
    for (const auto& record : gServer->records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/apply_actions")
            return true;
    return false;
}

void moveTo(Stage stage) {
    gRun.stage = stage;
    gRun.framesInStage = 0;
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    const Page* page = page_manager::getCurrentPage();
    BasePage* popup = topPopup();
    const std::string top = popup ? popup->getName().c_str() : "";
    gRun.lastScreen = std::string(page ? page->getName().c_str() : "-") + " / " + (popup ? top : "-");
    switch (gRun.stage) {
    case Stage::ToMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            if (UIElement* base = UIElement::getScreen()->getChildByPath("MapViewRoot.Building_0.Button")) {
                test_support::tapOnScreen(base);
                moveTo(Stage::ToBase);
            }
        }
        break;
    case Stage::ToBase:
        if (currentPageNamed("WarBasePage") && hudShowing("WarBasePage"))
            moveTo(Stage::OnBase);
        break;
    case Stage::OnBase:
        if (gRun.framesInStage == kSecond) {
            auto* base = dynamic_cast<war_base::ui::WarBasePage*>(currentPageNamed("WarBasePage"));
            UIElement* marker = base ? base->getMapView().getBuildPlace() : nullptr;
            gRun.markerShown = marker && marker->isVisible();
            gRun.airportsBefore = airports().size();
            if (!marker) {
                moveTo(Stage::Done);
                std::raise(SIGTERM);
                break;
            }
            test_support::tapOnScreen(marker->getChild("Button"));
            moveTo(Stage::ToShop);
        }
        break;
    case Stage::ToShop:
        if (top == "BuildingsShopPopup")
            moveTo(Stage::InShop);
        break;
    case Stage::InShop:
        // Once its opening has ended and it takes touches.
        if (gRun.framesInStage == 2 * kSecond) {
            UIElement* buy = popup ? popup->getRoot()->findChild("ButtonBuy_3") : nullptr;
            if (buy) {
                test_support::tapOnScreen(buy);
                gRun.tappedBuy = true;
            }
            moveTo(Stage::ToBuilt);
        }
        break;
    case Stage::ToBuilt:
        if (!popup && airports().size() > gRun.airportsBefore) {
            gRun.airportsAfter = airports().size();
            gRun.newPlace = airports().back()->getPlace();
            moveTo(Stage::Sending);
        }
        break;
    case Stage::Sending:
        // The batch goes out on the game's own schedule; a second of frames
        // between looks.
        if (gRun.framesInStage % kSecond == 0 && serverGotActions()) {
            moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using WarBaseBuildRun = game_run::RootRun;

TEST_F(WarBaseBuildRun, TheBuildMarkerOpensTheShopAndTheServerReceivesTheConstruction) {
    gRun = RunRecord();
    gServer = &server;
    options.screenshotEvery = kSecond / 2;
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("enter_base_free_place.textproto"));
    ASSERT_TRUE(server.setServerTime(kT0));
    EXPECT_EQ(run(kGameHooks), 0);
    gServer = nullptr;

    ASSERT_TRUE(gRun.markerShown) << "no build marker; on screen: " << gRun.lastScreen;
    ASSERT_TRUE(gRun.tappedBuy) << "the shop showed no airport buy button; on screen: " << gRun.lastScreen;
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << "; on screen: " << gRun.lastScreen;
    EXPECT_EQ(gRun.airportsAfter, gRun.airportsBefore + 1);
    EXPECT_EQ(gRun.newPlace, kFreePlace);

    std::vector<std::string> builds;
    for (const std::string& text : kru_page_run::recordedActions(server))
        if (text.find("add_building") != std::string::npos)
            builds.push_back(text);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_NE(builds[0].find("building_type: AIRPORT"), std::string::npos) << builds[0];
    EXPECT_NE(builds[0].find("place: " + std::to_string(kFreePlace)), std::string::npos) << builds[0];
    EXPECT_EQ(builds[0].find("add_building_instant"), std::string::npos) << builds[0];
}

} // namespace war_base_build_run
