#include "sources/Features/Tutorial/UI/Widgets/tutorial_performer.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui::widgets {
namespace {

using scripts::Operation;
using scripts::OpKind;
using scripts::Target;

// Runs `act` on the operation's target; a missing target (or one without
// its page when the operation needs the page) fails unless optional.
template <class Act> bool onTarget(const Operation& operation, bool needsPage, Act act) {
    const Target target = scripts::lookUp(operation.target);
    if (!target || (needsPage && !target.page))
        return operation.optional;
    act(target);
    return true;
}

// A z-order taken from the target adds the operation's to the target's own.
int zOrderFor(const Operation& operation, const UIElement& target) {
    return operation.zFromTarget ? target.getGlobalZOrder() + operation.zOrder : operation.zOrder;
}

void lowerRemembered() {
    lib::highlight(steps::getHighlighted(), false);
    steps::setHighlighted(nullptr);
}

} // namespace

bool ScriptPerformer::perform(const Operation& operation) {
    const lib::BoyAlign side = lib::BoyAlign(operation.align);
    switch (operation.kind) {
    case OpKind::Dialog:
        lib::showHelper(operation.target.c_str(), operation.speaker, operation.next, side, operation.shade);
        return true;
    case OpKind::Text:
        lib::showText(operation.target.c_str(), operation.speaker, side, operation.shade);
        return true;
    case OpKind::Require:
        return onTarget(operation, false, [](const Target&) {});
    case OpKind::Raise:
        return onTarget(operation, true, [](const Target& target) {
            lib::highlight(target.element, true);
            lib::allowInput(target.page, target.element);
        });
    case OpKind::Highlight:
        return onTarget(operation, false, [](const Target& target) { lib::highlight(target.element, true); });
    case OpKind::AllowInput:
        return onTarget(operation, true,
                        [](const Target& target) { lib::allowInput(target.page, target.element); });
    case OpKind::ClearInput:
        return onTarget(operation, true,
                        [](const Target& target) { target.page->clearForceInputEventElements(); });
    case OpKind::Remember:
        return onTarget(operation, false,
                        [](const Target& target) { steps::setHighlighted(target.element); });
    case OpKind::NeedRemembered:
        return steps::getHighlighted() != nullptr;
    case OpKind::Lower:
        lowerRemembered();
        return true;
    case OpKind::Forget:
        steps::setHighlighted(nullptr);
        return true;
    case OpKind::Hand:
        return onTarget(operation, false, [&operation](const Target& target) {
            lib::addHand(target.element, operation.offset, operation.align, operation.shade,
                         zOrderFor(operation, *target.element));
        });
    case OpKind::Circle:
        lib::addOverlayCircle(operation.centre, operation.size);
        return true;
    case OpKind::Skip:
        return onTarget(operation, false, [&operation](const Target& target) {
            const int zOrder = zOrderFor(operation, *target.element);
            lib::addSkipFullscreenButton(target.element, zOrder < 0 ? lib::kLayerZ : zOrder,
                                         operation.next.global, int(operation.next.local));
        });
    case OpKind::Unskip:
        lib::removeSkipButton();
        return true;
    case OpKind::ClearAll:
        lib::clearAll();
        return true;
    case OpKind::Next:
        steps::goToGlobalStep(operation.next.global);
        return true;
    case OpKind::Run:
        return steps::step(operation.next);
    case OpKind::Report:
        if (const api::TutorialLogic* tutorial = api::TutorialLogic::get()) {
            tutorial->reportGlobalStep(operation.next.global);
            return true;
        }
        return false;
    case OpKind::FinishMini:
        steps::finishMiniTutorial();
        return true;
    case OpKind::Action:
        return scripts::runAction(operation);
    case OpKind::RunIf:
        // The interpreter hands it over as a Require and a Run.
        break;
    }
    return false;
}

ScriptPerformer& scriptPerformer() {
    static ScriptPerformer performer;
    return performer;
}

} // namespace tutorial_logic::ui::widgets
