// The home screen's buttons as a player uses them: the game runs in-process
// through the real host, shell and engine against the loopback fixture server
// with the owner a plain run lands with; each button of the mode map and its
// HUD is tapped at its place on the screen by a finger the platform delivers
// (down one frame, up two frames later), the screen it opens is noted, that
// screen is closed by a tap on its own X where the cross is drawn, and the
// tapped button must be back in its normal state; the summons are tapped
// inside their popup and must show their result. The run goes as fast as its
// frames are recorded (they are not shaded) and stops itself once the table
// is done.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/kit/touch_input.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace home_buttons_run {

using run_screens::currentPageNamed;

// A button of the home screen: where it lies (under the page's root, or under
// the screen for the map's buildings) and the screen it opens; optionally a
// button of that screen to tap next and the element it must bring (without
// a button, the element the screen must show).
struct Row {
    const char* button;
    bool onMap;
    const char* path;
    const char* opens;
    const char* inside = nullptr;
    const char* brings = nullptr;
};

const Row kRows[] = {
    {"Shop", false, "Content.Shop", "ShopByHardPopup"},
    {"Gold +", false, "Content.ResourcesPanel.HaveResourcesPanel.gold.AddBtn", "ShopByHardPopup"},
    {"Inventory", false, "Content.Inventory.Button", "InventoryPopup"},
    {"Quests", false, "Content.Quests.Button", "RestartingAndCampaignQuestsPopup"},
    {"Fast reward", false, "Content.FastReward.Button", "IdleQuestsPopup"},
    {"Units", false, "Content.UnitsInventory", "UnitsInventoryPopup"},
    {"Battle", false, "Content.Battle", "ChooseGameModePopup"},
    {"Recruiting", true, "MapViewRoot.Building_1.Button", "SummonPopup"},
    {"Promotion", true, "MapViewRoot.Building_2.Button", "PromotePopup"},
    {"Events", true, "MapViewRoot.Building_3.Button", "ChooseEventPopup"},
    {"Base info", true, "MapViewRoot.Building_0.Root.Banner.Empty", "YesNoDialog"},
    {"Recruiting info", true, "MapViewRoot.Building_1.Root.Banner.Empty", "YesNoDialog"},
    {"Promotion info", true, "MapViewRoot.Building_2.Root.Banner.Empty", "YesNoDialog"},
    {"Events info", true, "MapViewRoot.Building_3.Root.Banner.Empty", "YesNoDialog"},
    {"Intelligence info", true, "MapViewRoot.Building_4.Root.Banner.Empty", "YesNoDialog"},
    // The free and the four-unit summons show their cards in the popup's
    // result view (the units' summon buttons are "Btn_<pack>_16").
    {"Free summon", true, "MapViewRoot.Building_1.Button", "SummonPopup", "FreeBtn", "Result"},
    {"Summon x4", true, "MapViewRoot.Building_1.Button", "SummonPopup", "Btn_1_16", "Result"},
    // The premium shop opens at its gold packs, the first of which hides the
    // secret offer's press counter.
    {"Shop packs", false, "Content.Shop", "ShopByHardPopup", nullptr, "hidden_inapp"},
};
constexpr size_t kRowCount = std::size(kRows);

// What a row came to.
struct Outcome {
    std::string opened = "-";
    bool closed = false;
    bool normalAfter = false;
};

enum class Stage {
    ToMap,
    Press,
    Release,
    WaitOpen,
    ReleaseInside,
    WaitBrought,
    PressClose,
    ReleaseClose,
    WaitClosed,
    Done
};

// Frames a screen gets to open or close: its fade and effects take about one
// second at the run's 0.05 s step.
constexpr int kScreenLimit = 120;
// Days past the owner's own time: its free summon is back.
constexpr int64_t kLater = 1768262400;

struct RunRecord : run_stages::Progress<Stage> {
    size_t row = 0;
    glm::vec2 at{0.0f};
    // The tapped button's face as it was drawn before the tap.
    glm::vec2 faceBefore{0.0f};
    std::vector<Outcome> outcomes;
    std::string lastScreen;
};
RunRecord gRun;

void finger(kit::TouchPhase phase, const glm::vec2& at) {
    kit::driver::sendTouches(phase, {{1, {double(at.x), double(at.y)}}});
}

glm::vec2 centreOf(const UIElement* elem) {
    const Rect<float> rect = elem->getScreenRect();
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

// Where a player sees a close button: its cross's centre (a framed popup's
// cross is the "_icon" of its tab, an icon button's its "Icon"), else the
// button's.
glm::vec2 drawnCentreOf(const UIElement* closer) {
    for (const char* name : {"_icon", "Icon"})
        if (const UIElement* cross = closer->getChild(name))
            return centreOf(cross);
    return centreOf(closer);
}

BasePage* homePage() {
    return currentPageNamed("ModeMapPage");
}

UIElement* rowButton(const Row& row) {
    BasePage* home = homePage();
    UIElement* root = row.onMap ? UIElement::getScreen() : (home ? home->getRoot() : nullptr);
    return root ? root->getChildByPath(row.path) : nullptr;
}

// The home page takes touches: no popup, no fade, no effect or request
// holding input.
bool homeSettled() {
    BasePage* home = homePage();
    return home && page_manager::getPopupsCount() == 0 && home->_isInputEnabled() &&
           !page_manager::isChangingPage() && !page_manager::isInputBlocked();
}

BasePage* settledPopup(const char* name) {
    BasePage* top = run_screens::topPopup();
    return top && top->getName() == name && top->_isInputEnabled() && !page_manager::isInputBlocked()
               ? top
               : nullptr;
}

// The size the button's face is drawn at (none for a button without one).
glm::vec2 faceOf(const UIElement* button) {
    const UIPButton* prop = button ? button->findProp<UIPButton>() : nullptr;
    const Sprite* face = prop ? prop->getSprite() : nullptr;
    return face ? face->getSize() : glm::vec2(0.0f);
}

// A framed popup's X, else the close button a popup draws itself.
UIElement* closerOf(BasePage* popup) {
    UIElement* root = popup->getRoot();
    for (const char* name : {"Close", "CloseBtn"})
        if (UIElement* closer = root ? root->findChild(name) : nullptr)
            return closer;
    return nullptr;
}

void nextRow() {
    if (++gRun.row == kRowCount) {
        gRun.moveTo(Stage::Done);
        std::raise(SIGTERM);
        return;
    }
    gRun.moveTo(Stage::Press);
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    const Row& row = kRows[gRun.row < kRowCount ? gRun.row : 0];
    switch (gRun.stage) {
    case Stage::ToMap:
        // The HUD has slid in and the start-up popups are gone.
        if (homeSettled() && !run_screens::hudShowing("ModeMapPage"))
            gRun.moveTo(Stage::Press);
        break;
    case Stage::Press:
        if (!homeSettled())
            break;
        if (UIElement* button = rowButton(row); button && button->isShown()) {
            gRun.at = centreOf(button);
            gRun.faceBefore = faceOf(button);
            finger(kit::TouchPhase::Began, gRun.at);
            gRun.moveTo(Stage::Release);
        } else {
            nextRow();
        }
        break;
    case Stage::Release:
        if (gRun.framesInStage == 2) {
            finger(kit::TouchPhase::Ended, gRun.at);
            gRun.moveTo(Stage::WaitOpen);
        }
        break;
    case Stage::WaitOpen:
        if (BasePage* shown = settledPopup(row.opens)) {
            gRun.outcomes[gRun.row].opened = row.opens;
            if (row.brings && !row.inside) {
                gRun.moveTo(Stage::WaitBrought);
                break;
            }
            if (UIElement* inside = row.inside ? shown->getRoot()->findChild(row.inside) : nullptr) {
                gRun.at = centreOf(inside);
                finger(kit::TouchPhase::Began, gRun.at);
                gRun.moveTo(Stage::ReleaseInside);
                break;
            }
            UIElement* closer = closerOf(shown);
            if (!closer) {
                PopupPage::closeAllPopups();
                nextRow();
                break;
            }
            gRun.at = drawnCentreOf(closer);
            gRun.moveTo(Stage::PressClose);
        } else if (gRun.framesInStage > kScreenLimit) {
            BasePage* top = run_screens::topPopup();
            gRun.outcomes[gRun.row].opened = top ? top->getName().c_str() : "-";
            PopupPage::closeAllPopups();
            nextRow();
        }
        break;
    case Stage::ReleaseInside:
        if (gRun.framesInStage == 2) {
            finger(kit::TouchPhase::Ended, gRun.at);
            gRun.moveTo(Stage::WaitBrought);
        }
        break;
    case Stage::WaitBrought: {
        BasePage* shown = settledPopup(row.opens);
        if (shown && shown->getRoot()->findChild(row.brings)) {
            gRun.outcomes[gRun.row].opened = std::string(row.opens) + " > " + row.brings;
            PopupPage::closeAllPopups();
            gRun.moveTo(Stage::WaitClosed);
        } else if (gRun.framesInStage > kScreenLimit) {
            PopupPage::closeAllPopups();
            nextRow();
        }
        break;
    }
    case Stage::PressClose:
        finger(kit::TouchPhase::Began, gRun.at);
        gRun.moveTo(Stage::ReleaseClose);
        break;
    case Stage::ReleaseClose:
        if (gRun.framesInStage == 2) {
            finger(kit::TouchPhase::Ended, gRun.at);
            gRun.moveTo(Stage::WaitClosed);
        }
        break;
    case Stage::WaitClosed:
        if (homeSettled()) {
            Outcome& outcome = gRun.outcomes[gRun.row];
            outcome.closed = true;
            UIElement* button = rowButton(row);
            const UIPButton* prop = button ? button->findProp<UIPButton>() : nullptr;
            outcome.normalAfter =
                prop && prop->getState() == UIPButton::State::Normal && faceOf(button) == gRun.faceBefore;
            nextRow();
        } else if (gRun.framesInStage > kScreenLimit) {
            PopupPage::closeAllPopups();
            nextRow();
        }
        break;
    case Stage::Done:
        break;
    }
}

class HomeButtonsRun : public game_run::RootRun {
protected:
    void SetUp() override {
        game_run::RootRun::SetUp();
        // Counted frames run as fast as they are drawn; the run stops itself.
        // It looks at the screens' elements, not their pixels, so its frames
        // are recorded, not shaded.
        options.frames = 4000;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
    }
};

TEST_F(HomeButtonsRun, EachButtonOpensItsScreenWhoseXClosesItAndTheButtonIsNormalAgain) {
    gRun = RunRecord();
    gRun.outcomes.resize(kRowCount);
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.setServerTime(kLater));
    EXPECT_EQ(run(game_run::FrameWatch<watchFrame>::kHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done) << "stopped at row " << gRun.row << ", on screen: " << gRun.lastScreen;
    // One line a button, so a failure shows the whole table.
    std::vector<std::string> expected;
    std::vector<std::string> actual;
    for (size_t i = 0; i < kRowCount; ++i) {
        const Outcome& outcome = gRun.outcomes[i];
        const std::string screen = kRows[i].brings ? std::string(kRows[i].opens) + " > " + kRows[i].brings
                                                   : std::string(kRows[i].opens);
        expected.push_back(std::string(kRows[i].button) + ": " + screen + ", closed, normal");
        actual.push_back(std::string(kRows[i].button) + ": " + outcome.opened +
                         (outcome.closed ? ", closed" : ", open") +
                         (outcome.normalAfter ? ", normal" : ", lit"));
    }
    EXPECT_EQ(actual, expected);
    // Every product the screens sell is one the purchases config lists.
    EXPECT_FALSE(test_support::logs().contains("Item info with name"))
        << "a product the bundle does not sell";
}

} // namespace home_buttons_run
