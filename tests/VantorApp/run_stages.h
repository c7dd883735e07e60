// Where a run that taps its way through the game's screens stands: its stage
// and the frames spent in it at the run's fixed step, the top popup once it
// has settled, and a tap at an element by its path. Main thread of the run.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/BasePage.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/engine/touches.h"

namespace run_stages {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;

template <typename Stage>
struct Progress {
    Stage stage{};
    int framesInStage = 0;

    void moveTo(Stage next) {
        stage = next;
        framesInStage = 0;
    }
    // The top popup once it is `name` and a second has passed in this stage.
    BasePage* settledPopup(const char* name) const {
        BasePage* top = run_screens::topPopup();
        return top && top->getName() == name && framesInStage > kSecond ? top : nullptr;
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

} // namespace run_stages
