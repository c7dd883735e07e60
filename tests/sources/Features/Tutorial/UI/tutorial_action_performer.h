// A performer for tests of the lessons' rows over real pages: it writes down
// each operation's target, runs the pages' own actions, and needs the look-up
// of every kind that acts on an element, raising, remembering and lowering
// the element as the layer does; dialogs, texts and the other kinds always
// run. Main
// thread of the test; the test installs and removes it.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <string>
#include <vector>

namespace tutorial_test {

class ActionPerformer : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        namespace scripts = tutorial_logic::ui::scripts;
        using scripts::OpKind;
        seen.push_back(operation.target);
        switch (operation.kind) {
        case OpKind::Action:
            return scripts::runAction(operation);
        case OpKind::Require:
        case OpKind::AllowInput:
        case OpKind::ClearInput:
        case OpKind::Hand:
        case OpKind::Skip:
            return bool(scripts::lookUp(operation.target));
        case OpKind::Raise:
        case OpKind::Highlight:
        case OpKind::Remember: {
            const scripts::Target target = scripts::lookUp(operation.target);
            if (!target)
                return false;
            if (operation.kind == OpKind::Remember)
                tutorial_logic::ui::steps::setHighlighted(target.element);
            else
                tutorial_logic::ui::lib::highlight(target.element, true);
            return true;
        }
        case OpKind::Lower:
            tutorial_logic::ui::lib::highlight(tutorial_logic::ui::steps::getHighlighted(), false);
            tutorial_logic::ui::steps::setHighlighted(nullptr);
            return true;
        default:
            return true;
        }
    }

    std::vector<std::string> seen;
};

} // namespace tutorial_test
