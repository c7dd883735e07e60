// Runs the battle modes' lesson rows against the open page: a performer that
// resolves every look-up and runs every named action, drawing nothing of its
// own, so a test sees what the pages' registered names find and do. Main
// thread of the test; the runner installs the rows and itself while it
// lives, and leaves the registry empty.
#pragma once

#include "sources/Features/Tutorial/UI/Scripts/battle_mode_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <string>
#include <vector>

namespace tutorial_test {

class LessonRowRunner : public tutorial_logic::ui::scripts::Performer {
public:
    LessonRowRunner() {
        namespace scripts = tutorial_logic::ui::scripts;
        scripts::setRows(scripts::battleModeLessonRows());
        scripts::setPerformer(this);
    }
    ~LessonRowRunner() override {
        tutorial_logic::ui::scripts::setPerformer(nullptr);
        tutorial_logic::ui::scripts::setRows({});
    }
    LessonRowRunner(const LessonRowRunner&) = delete;
    LessonRowRunner& operator=(const LessonRowRunner&) = delete;

    bool run(tutorial_logic::api::GlobalStepType global, tutorial_logic::api::GameplayType variant,
             uint32_t local) {
        return tutorial_logic::ui::scripts::run({global, local}, variant);
    }

    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        using tutorial_logic::ui::scripts::OpKind;
        namespace scripts = tutorial_logic::ui::scripts;
        bool done = true;
        switch (operation.kind) {
        case OpKind::Action:
            done = scripts::runAction(operation);
            break;
        case OpKind::Require:
        case OpKind::Raise:
        case OpKind::Highlight:
        case OpKind::AllowInput:
        case OpKind::ClearInput:
        case OpKind::Remember:
        case OpKind::Hand:
            done = operation.optional || bool(scripts::lookUp(operation.target));
            break;
        default:
            break;
        }
        if (!done)
            failed.push_back(operation.target);
        return done;
    }

    // The targets of the operations that could not run, in order.
    std::vector<std::string> failed;
};

} // namespace tutorial_test
