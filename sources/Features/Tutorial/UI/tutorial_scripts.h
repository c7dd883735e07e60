// The lessons' scripts as data: each (global step, gameplay variant, local
// step) names a short list of operations, and one interpreter hands them in
// order to the performer that draws them. Main thread only; the registry
// owns its rows.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tutorial_logic::ui::scripts {

enum class OpKind { Dialog, Text, Raise, Highlight, ClearInput, AllowInput, Hand, Circle, Next, Pause };

struct Operation {
    OpKind kind = OpKind::Pause;
    // A text key (dialog, text) or an element's path on the page.
    std::string target;
    // The speaker of a dialog or text.
    unsigned speaker = 0;
    // Where a dialog's tap leads (dialog) or the step to go to (next).
    steps::StepInfo next;
    // A dialog or text over the dark shade.
    bool shade = false;
    // A circle's hole: its centre from the screen's centre, and its size.
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
};

struct Row {
    api::GlobalStepType global = api::kNoGlobalStep;
    // Empty: every gameplay type.
    std::optional<api::GameplayType> variant;
    uint32_t local = 0;
    std::vector<Operation> operations;
};

// Draws one operation; false when its page or element is missing.
class Performer {
public:
    virtual ~Performer() = default;
    virtual bool perform(const Operation& operation) = 0;
};

// Replaces every row; the first row that matches a moment is its script.
void setRows(std::vector<Row> rows);
const Row* find(api::GlobalStepType global, api::GameplayType variant, uint32_t local);
// The performer the interpreter hands operations to; null removes it.
void setPerformer(Performer* performer);
// The lessons that have a script: the battles and base lessons (0 to 8),
// the hints (14 to 19), and the mini tutorials but the war base's (21 to 24
// and 26).
bool hasScript(api::GlobalStepType global);
// Runs the row of a moment: false without a performer or at the first
// operation that could not run. A moment without a row shows nothing: it
// runs in a lesson with a script and fails in one without.
bool run(const steps::StepInfo& step, api::GameplayType variant);
// Hands a page's own operations to the performer in order: false without a
// performer or at the first that could not run.
bool perform(std::span<const Operation> operations);

} // namespace tutorial_logic::ui::scripts
