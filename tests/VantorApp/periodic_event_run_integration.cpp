// The periodic event as `vantor` shows it, through the real host and game
// root, against the loopback fixture server with the running event of
// "pe_running": on the mode map the player opens the mode chooser (as the
// HUD's battle button does), taps the event's card and, while the mission
// runs, lands on the event page with the mission's field (never on the
// event's map page), whose army button opens the units popup with the
// event's units. Over "pe_front", whose marker stands one column further, a
// tap on an enemy in reach opens its briefing instead. The event's pages need
// the campaign's content pack,
// which the fixture server offers as an archive made by Python's zipfile.
// The event page goes on with the mode map's ambience. Every fifth frame is
// saved as a PNG.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "platform/reachability/reachability.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "tests/TolmarEngine/native/common/content_harness.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace periodic_event_run {

using run_screens::currentPageNamed;
using run_stages::kSecond;
using run_stages::tapPath;

constexpr int64_t kNow = 1700000000;

enum class Stage { ToModeMap, ToChooser, ToEventPage, ToArmy, ToBriefing, Done };

struct RunRecord : run_stages::Progress<Stage> {
    // The field cell tapped on the event page; none taps the army button.
    int enemyCell = -1;
    bool tappedCard = false;
    bool sawMapPage = false;
    size_t fieldCells = 0;
    bool tappedArmy = false;
    size_t armyCards = 0;
    bool tappedEnemy = false;
    size_t briefedUnits = 0;
    // The ambiences playing while the event page shows.
    std::vector<std::string> ambiences;
    std::string lastScreen;
};
RunRecord gRun;

std::vector<std::string> playingAmbiences() {
    std::vector<std::string> names;
    for (const audio::testing::InstanceRecord& record : audio::testing::instances()) {
        const std::string name = record.path.substr(record.path.rfind('/') + 1);
        if (name.rfind("Amb_", 0) == 0 && record.state == audio::testing::InstanceState::Playing &&
            !record.released)
            names.push_back(name);
    }
    return names;
}

size_t fieldCells(const BasePage* page) {
    const UIElement* field = page->getRoot() ? page->getRoot()->getChildByPath("Field._container") : nullptr;
    size_t count = 0;
    for (const UIElement* child = field ? field->getFirstChild() : nullptr; child; child = child->getNext())
        count += std::string(child->getName().data()).rfind("cell_", 0) == 0;
    return count;
}

// The cards of the army's grid, its bottom spacer left out.
size_t armyCards(const BasePage* popup) {
    const UIElement* grid = popup->getRoot()
                                ? popup->getRoot()->getChildByPath("Screen.Skin.Paper.Scroller._container")
                                : nullptr;
    size_t count = 0;
    for (const UIElement* child = grid ? grid->getFirstChild() : nullptr; child; child = child->getNext())
        count += child->getChild("UnitCard") != nullptr;
    return count;
}

// The enemy's unit cards anywhere in the popup.
size_t unitCards(const BasePage* popup) {
    size_t count = 0;
    std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
            count += child->getName() == "UnitCard";
            walk(child);
        }
    };
    if (popup->getRoot())
        walk(popup->getRoot());
    return count;
}

void watchFrame(float) {
    if (!run_stages::pastModeMap(gRun, Stage::ToModeMap, Stage::ToChooser))
        return;
    switch (gRun.stage) {
    case Stage::ToChooser:
        if (gRun.framesInStage == kSecond) {
            BasePage* chooser = run_screens::topPopup();
            gRun.tappedCard = chooser && chooser->getName() == "ChooseGameModePopup" &&
                              tapPath(chooser->getRoot(), "Screen.Scroller._container.7.Button");
            gRun.moveTo(Stage::ToEventPage);
        }
        break;
    case Stage::ToEventPage:
        gRun.sawMapPage = gRun.sawMapPage || currentPageNamed("PeriodicEventMapPage");
        if (BasePage* eventPage = currentPageNamed("PeriodicEventPage");
            eventPage && gRun.framesInStage > kSecond) {
            gRun.fieldCells = fieldCells(eventPage);
            gRun.ambiences = playingAmbiences();
            if (gRun.enemyCell < 0) {
                gRun.tappedArmy = tapPath(eventPage->getRoot(), "ButtonUnits");
                gRun.moveTo(Stage::ToArmy);
            } else {
                const std::string cell = "Field._container.cell_" + std::to_string(gRun.enemyCell);
                gRun.tappedEnemy = tapPath(eventPage->getRoot(), cell.c_str());
                gRun.moveTo(Stage::ToBriefing);
            }
        }
        break;
    case Stage::ToArmy:
        if (BasePage* army = run_screens::topPopup();
            army && army->getName() == "PeriodicEventUnitsInventoryPopup" && gRun.framesInStage > kSecond) {
            gRun.armyCards = armyCards(army);
            gRun.finish(Stage::Done);
        }
        break;
    case Stage::ToBriefing:
        if (BasePage* briefing = run_screens::topPopup();
            briefing && briefing->getName() == "PeriodicEventBriefingPopup" && gRun.framesInStage > kSecond) {
            gRun.briefedUnits = unitCards(briefing);
            gRun.finish(Stage::Done);
        }
        break;
    case Stage::ToModeMap:
    case Stage::Done:
        break;
    }
}

constexpr const VantorViewController::GameHooks& kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class PeriodicEventRun : public game_run::RootRun {
protected:
    // The run over `owner` until the army or the briefing shows; its last
    // frame checked to be a PNG.
    void runOver(const char* owner) {
        ASSERT_TRUE(enterOwner(owner, kNow));
        // The bundle's unit stats leave out the kinds the event's squads use.
        test_support::logs().expectLog("rootElem.isValid()");
        const content_test::ZipTool zip;
        const std::string pack = server.filesDir() + "/campaign.zip";
        zip.make(pack, {{"campaign_notes.txt", "campaign"}}, true);
        ASSERT_TRUE(server.serveContent({{"entries",
                                          {{{"name", "campaign"},
                                            {"type", "archive"},
                                            {"url", "files/campaign.zip"},
                                            {"size", int64_t(std::filesystem::file_size(pack))},
                                            {"state", "v1"}}}}}));
        // On wifi, so the download starts by itself.
        reach::testing::setFlags(reach::kReachable);
        EXPECT_EQ(run(kGameHooks), 0);
        ASSERT_EQ(gRun.stage, Stage::Done)
            << "stopped at stage " << int(gRun.stage) << ", the card tapped: " << gRun.tappedCard
            << ", on screen: " << gRun.lastScreen;
        EXPECT_TRUE(gRun.tappedCard);
        EXPECT_FALSE(gRun.sawMapPage) << "a running mission's card leads to its event page";
        // The nine cells of the mission's first level.
        EXPECT_EQ(gRun.fieldCells, 9u);
        EXPECT_EQ(gRun.ambiences, std::vector<std::string>{"Amb_Modes_Loop"});

        expectLastFramePng();
    }
};

TEST_F(PeriodicEventRun, TheModeChooserLeadsStraightToTheRunningMissionAndItsArmy) {
    gRun = RunRecord();
    ASSERT_NO_FATAL_FAILURE(runOver("pe_running.textproto"));
    EXPECT_TRUE(gRun.tappedArmy);
    // The owner's three units; the depot's two join only once taken.
    EXPECT_EQ(gRun.armyCards, 3u);
}

TEST_F(PeriodicEventRun, AnEnemyInReachOfTheMarkerOpensItsBriefing) {
    gRun = RunRecord();
    // The first level's enemy at (3, 1), one column past the marker's depot.
    gRun.enemyCell = 3;
    ASSERT_NO_FATAL_FAILURE(runOver("pe_front.textproto"));
    EXPECT_TRUE(gRun.tappedEnemy);
    // Its one tank.
    EXPECT_EQ(gRun.briefedUnits, 1u);
}

} // namespace periodic_event_run
