// Recorder scripts for the tutorial's page variants: every moment of the
// chosen lessons has a script whose one operation names the moment
// ("global,local"), so the steps a page asks for are read in order. Main
// thread of the test; the test owns the recorder and removes the scripts.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace tutorial_test {

using Steps = std::vector<std::string>;

class StepRecorder : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        seen.push_back(operation.target);
        return true;
    }

    // Installs this recorder and a naming script for local steps 0 to
    // `locals` - 1 of each lesson.
    void install(std::initializer_list<tutorial_logic::api::GlobalStepType> lessons, uint32_t locals) {
        std::vector<tutorial_logic::ui::scripts::Row> rows;
        for (const tutorial_logic::api::GlobalStepType global : lessons)
            for (uint32_t local = 0; local < locals; ++local) {
                tutorial_logic::ui::scripts::Operation named;
                named.kind = tutorial_logic::ui::scripts::OpKind::Raise;
                named.target = std::to_string(global) + "," + std::to_string(local);
                rows.push_back({global, std::nullopt, local, {named}});
            }
        tutorial_logic::ui::scripts::setRows(std::move(rows));
        tutorial_logic::ui::scripts::setPerformer(this);
    }
    static void uninstall() {
        tutorial_logic::ui::scripts::setPerformer(nullptr);
        tutorial_logic::ui::scripts::setRows({});
    }

    Steps seen;
};

} // namespace tutorial_test
