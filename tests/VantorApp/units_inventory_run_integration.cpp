// The units inventory as `vantor` shows it, through the real host and game
// root against the loopback fixture server with the units owner: the
// scenario file taps the main menu's units button until the inventory opens,
// the saved frames show its grid of the owner's twelve cards, a finger on a
// card opens the unit's info popup, whose frames are saved too, and fingers on
// the close buttons where they are drawn close both popups. A second run
// taps the inventory's journal button instead and saves the journal's frames.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/context.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/units_run_configs.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace units_inventory_run {

using run_screens::topPopup;

constexpr const char* kPopup = "UnitsInventoryPopup";
constexpr const char* kInfoPopup = "UnitInfoPopup";
constexpr const char* kJournalPopup = "UnitsJournalPopup";
constexpr uint32_t kUnits = 12;
// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

struct CardView {
    uint32_t uid = 0;
    bool built = false;
    Rect<float> rect{};
};

struct RunRecord {
    int framesOpen = -1;
    std::vector<CardView> cards;
    // Frames saved while the grid stood still, before the close.
    std::vector<std::string> gridFrames;
    std::set<std::string> savedBefore;
    bool tappedCard = false;
    int infoOpenAt = -1;
    // Frames saved while the info popup stood open.
    std::vector<std::string> infoFrames;
    Rect<float> infoSkin{};
    bool infoClosed = false;
    bool tappedClose = false;
    bool closed = false;
    std::string lastScreen;
    // Where the units button was drawn, for a scenario that misses it.
    std::string unitsButton = "<not seen>";
    bool journalLocked = false;
    bool tappedJournal = false;
    int journalOpenAt = -1;
    // Frames saved while the journal stood open, and where its list lay.
    std::vector<std::string> journalFrames;
    Rect<float> journalList{};
};
RunRecord gRun;
std::string gFramesDir;

std::set<std::string> savedFrames();

// The frames saved since `gRun.savedBefore` was taken.
std::vector<std::string> newFrames() {
    std::vector<std::string> files;
    for (const std::string& file : savedFrames())
        if (!gRun.savedBefore.count(file))
            files.push_back(file);
    return files;
}

std::set<std::string> savedFrames() {
    return units_run::framesIn(gFramesDir);
}

void recordCards(BasePage* popup) {
    const auto* inventory = dynamic_cast<units_logic::ui::UnitsInventoryPopup*>(popup);
    for (uint32_t uid = 1; uid <= kUnits; ++uid) {
        CardView view;
        view.uid = uid;
        if (UIElement* card = inventory ? inventory->findCard(uid) : nullptr) {
            view.built = card->findChild("UnitCard") != nullptr;
            view.rect = card->getScreenRect();
        }
        gRun.cards.push_back(view);
    }
}

// Counts the frames since the inventory opened; false before the frame
// after it opened and outside the owner's mode. `popup` is the top popup.
bool followInventory(BasePage*& popup) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return false;
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    popup = topPopup();
    gRun.lastScreen =
        std::string(page ? page->getName().c_str() : "-") + " / " + (popup ? popup->getName().c_str() : "-");
    if (UIElement* units = page ? page->getRoot()->findChild("UnitsInventory") : nullptr) {
        const glm::vec2 centre = test_support::screenCentre(units);
        gRun.unitsButton = std::to_string(centre.x) + ", " + std::to_string(centre.y);
    }
    if (gRun.framesOpen < 0) {
        if (popup && popup->getName() == kPopup)
            gRun.framesOpen = 0;
        return false;
    }
    ++gRun.framesOpen;
    return true;
}

void watchFrame(float) {
    BasePage* popup = nullptr;
    if (!followInventory(popup))
        return;
    const std::string top = popup ? popup->getName() : "";
    if (gRun.framesOpen == 2 * kSecond) {
        recordCards(popup);
        gRun.savedBefore = savedFrames();
    } else if (gRun.framesOpen == 3 * kSecond) {
        gRun.gridFrames = newFrames();
        const auto* inventory = dynamic_cast<units_logic::ui::UnitsInventoryPopup*>(popup);
        if (UIElement* card = inventory ? inventory->findCard(1) : nullptr) {
            test_support::tapOnScreen(card);
            gRun.tappedCard = true;
        }
    } else if (gRun.tappedCard && gRun.infoOpenAt < 0 && top == kInfoPopup) {
        gRun.infoOpenAt = gRun.framesOpen;
        gRun.savedBefore = savedFrames();
    } else if (gRun.infoOpenAt >= 0 && gRun.framesOpen == gRun.infoOpenAt + 2 * kSecond) {
        gRun.infoFrames = newFrames();
        if (UIElement* skin = popup->getRoot()->getChild("Skin"))
            gRun.infoSkin = skin->getScreenRect();
        // The close tab hangs out of the paper's right edge, beside it.
        if (UIElement* close = popup->getRoot()->getChildByPath("Skin.Paper.Close")) {
            const Rect<float> rect = close->getScreenRect();
            test_support::tapAt({rect.x + rect.w * 0.85f, rect.y + rect.h * 0.5f});
        }
    } else if (gRun.infoOpenAt >= 0 && !gRun.infoClosed && top == kPopup) {
        gRun.infoClosed = true;
        UIElement* close = popup->getRoot()->getChildByPath("Screen.CloseBtn");
        if (close) {
            test_support::tapOnScreen(close);
            gRun.tappedClose = true;
        }
    } else if ((gRun.tappedClose && top != kPopup) || gRun.framesOpen == 9 * kSecond) {
        // Ends before the scenario's next tap could open the inventory again.
        gRun.closed = gRun.tappedClose && top != kPopup;
        std::raise(SIGTERM);
    }
}

// Taps the journal button once the inventory stood still, then saves the
// journal's frames and ends the run.
void watchJournalFrame(float) {
    BasePage* popup = nullptr;
    if (!followInventory(popup))
        return;
    const std::string top = popup ? popup->getName() : "";
    if (gRun.framesOpen == 2 * kSecond && top == kPopup) {
        UIElement* journal = popup->getRoot()->getChildByPath("Screen.JournalBtn");
        if (journal) {
            gRun.journalLocked =
                journal->findProp<UIPButtonLock>() && journal->findProp<UIPButtonLock>()->isLocked();
            test_support::tapOnScreen(journal);
            gRun.tappedJournal = true;
        }
    } else if (gRun.tappedJournal && gRun.journalOpenAt < 0 && top == kJournalPopup) {
        gRun.journalOpenAt = gRun.framesOpen;
        gRun.savedBefore = savedFrames();
    } else if (gRun.journalOpenAt >= 0 && gRun.framesOpen == gRun.journalOpenAt + 2 * kSecond) {
        gRun.journalFrames = newFrames();
        if (UIElement* list = popup->getRoot()->getChildByPath("Screen.Scroller"))
            gRun.journalList = list->getScreenRect();
        std::raise(SIGTERM);
    } else if (gRun.framesOpen == 9 * kSecond) {
        std::raise(SIGTERM);
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;
constexpr VantorViewController::GameHooks kJournalHooks = game_run::FrameWatch<watchJournalFrame>::kHooks;

using units_run::coloursIn;
using units_run::unitConfigs;

// The units owner's run: the units button tapped every twelve seconds until
// the inventory opens; the run ends soon after it does.
class UnitsInventoryRun : public game_run::RootRun {
protected:
    void startUnitsRun() {
        gRun = RunRecord();
        gFramesDir = options.screenshotsDir;
        // Two saved frames a second still find one while the grid or a
        // popup stands still; each is drawn in full, most of the run's time.
        options.screenshotEvery = kSecond / 2;
        units_run::expectUnitsOwnerLogs();
        // And levels for the pieces units 1 and 2 wear, and the upgrade
        // tokens' worth the attention markers' upgrade checks read.
        test_support::logs().expectLog("levelInfo.isValid()");
        test_support::logs().expectLog("gradePoints > 0u");
        test_support::logs().expectLog("elem.isValid()");
        ASSERT_TRUE(server.scenario("units_ui.textproto"));
        ASSERT_TRUE(server.enterConfigs(unitConfigs()));
        units_run::writeUnitsButtonTaps(options.touchesFile, limitSeconds());
    }
};

TEST_F(UnitsInventoryRun, TheUnitsButtonOpensTheGridWhoseCardOpensTheUnitsInfoAndTheCloseButtonsCloseThem) {
    ASSERT_NO_FATAL_FAILURE(startUnitsRun());
    EXPECT_EQ(run(kGameHooks), 0);

    ASSERT_GE(gRun.framesOpen, 0) << "the inventory never opened; on screen: " << gRun.lastScreen
                                  << ", the units button at " << gRun.unitsButton;
    ASSERT_EQ(gRun.cards.size(), kUnits);
    for (const CardView& card : gRun.cards) {
        EXPECT_TRUE(card.built) << card.uid;
        EXPECT_GT(card.rect.w, 0.0f) << card.uid;
    }
    ASSERT_FALSE(gRun.gridFrames.empty()) << "no frame saved while the grid showed";
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(gRun.gridFrames.back(), frame));
    // Every card draws its art, background and badges into the frame.
    for (const CardView& card : gRun.cards)
        EXPECT_GE(coloursIn(frame, card.rect), 3u) << card.uid;
    ASSERT_TRUE(gRun.tappedCard);
    ASSERT_GE(gRun.infoOpenAt, 0) << "the card opened no info popup; on screen: " << gRun.lastScreen;
    ASSERT_FALSE(gRun.infoFrames.empty()) << "no frame saved while the info popup showed";
    png_io::Image info;
    ASSERT_TRUE(png_io::read(gRun.infoFrames.back(), info));
    // Over the grid, the popup's skin holds its paper, card and slots: most
    // of its pixels differ from the grid's frame.
    ASSERT_GT(gRun.infoSkin.w, 0.0f);
    EXPECT_GE(coloursIn(info, gRun.infoSkin), 8u);
    size_t changed = 0, total = 0;
    for (uint32_t y = uint32_t(std::max(gRun.infoSkin.y, 0.0f));
         y < std::min<uint32_t>(info.height, uint32_t(gRun.infoSkin.y + gRun.infoSkin.h)); ++y)
        for (uint32_t x = uint32_t(std::max(gRun.infoSkin.x, 0.0f));
             x < std::min<uint32_t>(info.width, uint32_t(gRun.infoSkin.x + gRun.infoSkin.w)); ++x, ++total)
            changed += std::memcmp(info.pixel(x, y), frame.pixel(x, y), 3) != 0;
    EXPECT_GT(changed * 2, total) << changed << " of " << total << " pixels changed";
    EXPECT_TRUE(gRun.infoClosed) << "on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.tappedClose);
    EXPECT_TRUE(gRun.closed) << "on screen: " << gRun.lastScreen;
}

TEST_F(UnitsInventoryRun, TheInventorysJournalButtonOpensTheJournalWhoseFramesAreSaved) {
    ASSERT_NO_FATAL_FAILURE(startUnitsRun());
    // The journal lists every kind the configs name; the tests' bundle and
    // stats hold art and stats for a few of them.
    for (const char* missing :
         {"Fail to get material", "rootElem.isValid()", "Fail to set image of UI element"})
        test_support::logs().expectLog(missing);
    EXPECT_EQ(run(kJournalHooks), 0);

    ASSERT_GE(gRun.framesOpen, 0) << "the inventory never opened; on screen: " << gRun.lastScreen
                                  << ", the units button at " << gRun.unitsButton;
    ASSERT_TRUE(gRun.tappedJournal) << "on screen: " << gRun.lastScreen;
    EXPECT_FALSE(gRun.journalLocked);
    ASSERT_GE(gRun.journalOpenAt, 0) << "the journal never opened; on screen: " << gRun.lastScreen;
    ASSERT_FALSE(gRun.journalFrames.empty()) << "no frame saved while the journal showed";
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(gRun.journalFrames.back(), frame));
    // The list's cards, headers and placeholders draw into the frame.
    ASSERT_GT(gRun.journalList.w, 0.0f);
    EXPECT_GE(coloursIn(frame, gRun.journalList), 8u);
}

} // namespace units_inventory_run
