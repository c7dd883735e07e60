// The tutorial of a page variant's test, recorded: the step recorder over the
// lessons the tests play, the tutorial's layer, and the tutorial put at a
// moment with nothing seen yet. Main thread of the test; a fixture holds one
// and starts and stops it in its set-up and tear-down.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_step_recorder.h"

#include <initializer_list>

namespace tutorial_test {

class RecordingSession : public StepRecorder {
public:
    // Names local steps 0 to `locals` - 1 of each lesson and loads the layer
    // with no abandoned lesson remembered.
    void start(std::initializer_list<tutorial_logic::api::GlobalStepType> lessons, uint32_t locals) {
        install(lessons, locals);
        tutorial_logic::ui::steps::testing::forgetAbandon();
        tutorial_logic::ui::lib::init();
    }
    static void stop() {
        tutorial_logic::ui::lib::remove();
        uninstall();
    }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return *tutorial_logic::api::TutorialLogic::get();
    }
    void at(int global, uint32_t local) {
        tutorial().setGlobalStep(global);
        tutorial().setLocalStep(int(local));
        seen.clear();
    }
};

} // namespace tutorial_test
