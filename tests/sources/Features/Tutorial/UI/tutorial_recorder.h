// Recorder scripts for the tutorial's variants: every moment has a script
// whose one operation names it ("global,local"), and the recorder keeps the
// names in the order the moments ran. Main thread of the test.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <string>
#include <vector>

namespace tutorial_test {

using Steps = std::vector<std::string>;

inline std::string stepName(tutorial_logic::api::GlobalStepType global, uint32_t local) {
    return std::to_string(global) + "," + std::to_string(local);
}

// Names each moment it is asked to draw.
class StepRecorder : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation& operation) override {
        seen.push_back(operation.target);
        return true;
    }
    Steps seen;
};

// One naming row for each moment of every global step up to local 31.
inline void installRecorderRows() {
    std::vector<tutorial_logic::ui::scripts::Row> rows;
    for (tutorial_logic::api::GlobalStepType global = 0; global < tutorial_logic::api::kNoGlobalStep;
         ++global)
        for (uint32_t local = 0; local < 32; ++local) {
            tutorial_logic::ui::scripts::Operation named;
            named.kind = tutorial_logic::ui::scripts::OpKind::Raise;
            named.target = stepName(global, local);
            rows.push_back({global, std::nullopt, local, {named}});
        }
    tutorial_logic::ui::scripts::setRows(std::move(rows));
}

} // namespace tutorial_test
