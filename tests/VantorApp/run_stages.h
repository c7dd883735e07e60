// Where a run that taps its way through the game's screens stands: its stage
// and the frames spent in it at the run's fixed step, the top popup once it
// has settled, its end, a tap at an element by its path, the frames of the
// owner's screens, and the way from the mode map to a card of the mode
// chooser. Main thread of the run.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/engine/touches.h"

#include <csignal>
#include <string>

namespace run_stages {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

template <typename Stage> struct Progress {
    Stage stage{};
    int framesInStage = 0;

    void moveTo(Stage next) {
        stage = next;
        framesInStage = 0;
    }
    // Moves to the last stage and asks the host to stop.
    void finish(Stage done) {
        moveTo(done);
        std::raise(SIGTERM);
    }
    // The top popup once it is `name` and a second has passed in this stage.
    BasePage* settledPopup(const char* name) const {
        BasePage* top = run_screens::topPopup();
        return top && top->getName() == name && framesInStage > kSecond ? top : nullptr;
    }
    // The mode map once it has stood two seconds in this stage with no popup
    // over it.
    BasePage* settledHome() const {
        BasePage* home = run_screens::currentPageNamed("ModeMapPage");
        return home && !run_screens::topPopup() && framesInStage > 2 * kSecond ? home : nullptr;
    }
    // A tap repeated each second is due: `wait` frames into the stage, on
    // the second, with no popup (of the arrival) standing over the screen.
    bool retapDue(int wait) const {
        return framesInStage > wait && framesInStage % kSecond == 0 && page_manager::getPopupsCount() == 0;
    }
    // Closes the top popup once it has stood a second, unless it is `keep`;
    // the wait starts over so the next one settles first.
    void closeSettledPopupOver(const char* keep) {
        BasePage* top = run_screens::topPopup();
        if (!top || top->getName() == keep || framesInStage < kSecond)
            return;
        if (auto* popup = dynamic_cast<PopupPage*>(top)) {
            popup->close();
            framesInStage = 0;
        }
    }
};

// Taps the element at `path` below `root`; false when there is none.
inline bool tapPath(UIElement* root, const char* path) {
    UIElement* elem = root ? root->getChildByPath(path) : nullptr;
    if (!elem)
        return false;
    test_support::tapOnScreen(elem);
    return true;
}

// A frame of the owner's screens (false for a battle's, which the run's
// stages leave alone): counted in the run's stage, with the screens showing
// noted in its `lastScreen`.
template <typename Run> bool ownerFrame(Run& run) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return false;
    ++run.framesInStage;
    run.lastScreen = run_screens::screensShowing();
    return true;
}

// A frame of the owner's screens past the mode map: in stage `map` the mode
// chooser is opened over the map once the map has shown a second, and the
// run moves on to `chooser`. True for the owner's frames of later stages.
template <typename Run, typename Stage> bool pastModeMap(Run& run, Stage map, Stage chooser) {
    if (!ownerFrame(run))
        return false;
    if (run.stage != map)
        return true;
    if (run_screens::currentPageNamed("ModeMapPage") && run.framesInStage > kSecond) {
        PopupPage::show("ChooseGameModePopup", nullptr);
        run.moveTo(chooser);
    }
    return false;
}

// Through the mode map's battle button to the mode chooser's card at
// `cardPath`: in stage `home` the button is tapped once the map has settled,
// in `chooser` the card once the chooser has; each tap's result goes to the
// run's `tappedBattle` and `tappedCard`, and the run moves on to the next
// stage, `chooser` and then `next`.
template <typename Run, typename Stage>
void tapToModeCard(Run& run, Stage home, Stage chooser, Stage next, const char* cardPath) {
    if (run.stage == home) {
        if (BasePage* map = run.settledHome()) {
            run.tappedBattle = tapPath(map->getRoot(), "Content.Battle");
            run.moveTo(chooser);
        }
    } else if (run.stage == chooser) {
        if (BasePage* popup = run.settledPopup("ChooseGameModePopup")) {
            run.tappedCard = tapPath(popup->getRoot(), cardPath);
            run.moveTo(next);
        }
    }
}

// Where a run of tapToModeCard stopped, for the message of a failed check.
template <typename Run> std::string stoppedAt(const Run& run) {
    return "stopped at stage " + std::to_string(int(run.stage)) + ", battle tapped " +
           std::to_string(run.tappedBattle) + ", card tapped " + std::to_string(run.tappedCard) +
           ", on screen: " + run.lastScreen;
}

} // namespace run_stages
