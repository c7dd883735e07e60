// The lessons' scripts as data: each (global step, gameplay variant, local
// step) names a short list of operations, and one interpreter hands them in
// order to the performer that draws them. Operations name what they act on:
// the modules that own the pages register, by name, how to find a page's
// element and the page's own actions, so the rows stay plain data that a test
// can read without any page open. Main thread only; the registry owns its
// rows, its look-ups and its actions.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BasePage;
class UIElement;

namespace tutorial_logic::ui::scripts {

enum class OpKind {
    // The speaker says the text of the key `target`; a tap runs `next`.
    Dialog,
    // The speaker says the text of the key `target` and ignores taps.
    Text,
    // The element `target` must be found (a page's look-up names its page).
    Require,
    // The element `target` is lifted above the layer and takes input.
    Raise,
    // The element `target` is lifted above the layer.
    Highlight,
    // The element `target` takes input while its page blocks the rest.
    AllowInput,
    // The force-input list of the page of `target` is emptied.
    ClearInput,
    // `target` becomes the remembered (highlighted) element.
    Remember,
    // The row cannot run unless an element is remembered.
    NeedRemembered,
    // The remembered element goes back down; none is remembered.
    Lower,
    // None is remembered; nothing is lowered.
    Forget,
    // A hand at `target` plus `offset`, pointing from corner `align`.
    Hand,
    // The overlay with a hole of `size` at the screen centre plus `centre`.
    Circle,
    // An invisible skip button on `target` leading to `next` (a negative
    // local step: to the global step itself).
    Skip,
    Unskip,
    // Every item of the layer goes.
    ClearAll,
    // The lesson goes to the global step `next.global`.
    Next,
    // The moment `next` runs instead of the rest of the row.
    Run,
    // When the performer finds `target` (as Require does, drawing
    // nothing), the moment `next` runs instead of the rest of the row.
    RunIf,
    // The server is told that `next.global` is reached.
    Report,
    // The current mini tutorial is completed.
    FinishMini,
    // The named action `target` of a page's module.
    Action,
};

struct Operation {
    OpKind kind = OpKind::Action;
    // A text key (dialog, text), a look-up's name, or an action's name.
    std::string target;
    // The speaker of a dialog or text.
    unsigned speaker = 0;
    // The speaker's side (`lib::BoyAlign`) or the hand's corner (`lib::HandAlign`).
    int align = 0;
    // Where a dialog's tap or a skip leads, the step to go to, run or report.
    steps::StepInfo next;
    // A dialog, text or hand over the dark shade.
    bool shade = false;
    // A hand's offset from its target.
    glm::vec2 offset{0.0f};
    // A hand's or skip button's z-order: -1 takes the layer's own; with
    // `zFromTarget` it is added to the target's global z-order.
    int zOrder = -1;
    bool zFromTarget = false;
    // A circle's hole: its centre from the screen's centre, and its size.
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
    // A missing target skips this operation instead of stopping the row.
    bool optional = false;
};

struct Row {
    api::GlobalStepType global = api::kNoGlobalStep;
    // Empty: every gameplay type.
    std::optional<api::GameplayType> variant;
    uint32_t local = 0;
    // An empty list is a moment that shows nothing.
    std::vector<Operation> operations;
};

// What a look-up finds: the element and the page it lies on (for a page's
// own look-up, the page and its root). Both null when not found.
struct Target {
    BasePage* page = nullptr;
    UIElement* element = nullptr;
    explicit operator bool() const { return element != nullptr; }
};
using Lookup = std::function<Target()>;
// A page's own action; false when it could not run.
using Action = std::function<bool(const Operation& operation)>;

// Draws one operation; false when what it acts on is missing.
class Performer {
public:
    virtual ~Performer() = default;
    virtual bool perform(const Operation& operation) = 0;
};

// Replaces every row; addRows appends a lesson's rows. The first row that
// matches a moment is its script.
void setRows(std::vector<Row> rows);
void addRows(std::vector<Row> rows);
std::span<const Row> getRows();
const Row* find(api::GlobalStepType global, api::GameplayType variant, uint32_t local);

// Named look-ups and actions; an empty function removes the name.
void setLookup(std::string name, Lookup lookup);
void setAction(std::string name, Action action);
// Not found for an unknown name.
Target lookUp(std::string_view name);
bool hasLookup(std::string_view name);
// False for an unknown name.
bool runAction(const Operation& operation);
bool hasAction(std::string_view name);

// The performer the interpreter hands operations to; null removes it.
void setPerformer(Performer* performer);
// The lessons that have a script: the battles and base lessons (0 to 8),
// the hints (14 to 19), and the mini tutorials but the war base's (21 to 24
// and 26).
bool hasScript(api::GlobalStepType global);
// Runs the row of a moment: false without a performer, at the first
// operation that could not run, and for a moment without a row (so in every
// lesson without a script). A Run operation ends the row, as a RunIf does
// whose target is found.
bool run(const steps::StepInfo& step, api::GameplayType variant);
// Hands a page's own operations to the performer in order: false without a
// performer or at the first that could not run; a Run, or a RunIf whose
// target is found, ends them.
bool perform(std::span<const Operation> operations);

} // namespace tutorial_logic::ui::scripts
