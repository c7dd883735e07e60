#include "tests/support/game/tutorial_pilot.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/ui_dump.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tutorial_pilot {
namespace {

namespace lib = tutorial_logic::ui::lib;
namespace steps = tutorial_logic::ui::steps;

// The last actions a failure lists.
constexpr size_t kActionsKept = 20;
// Two places this close are one: a hand's loop does not move its target.
constexpr float kSamePlace = 0.5f;
constexpr const char* kVariantSuffix = "_Tutorial";

const char* phaseName(uint32_t kind) {
    switch (kind) {
    case 0:
        return "began";
    case 1:
        return "moved";
    default:
        return "ended";
    }
}

std::string point(const glm::vec2& at) {
    char text[48];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", double(at.x), double(at.y));
    return text;
}

std::string withoutVariantSuffix(const std::string& name) {
    const std::string suffix = kVariantSuffix;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

std::string stepText(const steps::StepInfo& step) {
    std::string text = "(" + std::to_string(step.global) + ", " + std::to_string(step.local) + ")";
    // Names exist for the steps up to the mini tutorials' last.
    if (step.global < tutorial_logic::api::kNoGlobalStep)
        text += " " + tutorial_logic::api::globalStepName(step.global) + " / " +
                tutorial_logic::api::localStepName(step.global, step.local);
    return text;
}

} // namespace

double unitsPerViewPoint() {
    const app::InitParams& params = app::getInitParams();
    return double(params.screenScale) * double(params.touchScale);
}

bool Pilot::Intent::sameAs(const Intent& other) const {
    return kind == other.kind && what == other.what && glm::distance(from, other.from) < kSamePlace &&
           glm::distance(to, other.to) < kSamePlace;
}

Pilot::Pilot(Options options) : mOptions(std::move(options)) {}

void Pilot::frame(float dt) {
    if (failed())
        return;
    if (_checkStep(dt))
        return;
    if (mDragging) {
        _continueDrag();
    } else {
        Intent intent = _look();
        if (intent.sameAs(mIntent)) {
            mSteadySeconds += dt;
            if (mSinceDone >= 0.0f)
                mSinceDone += dt;
        } else {
            mIntent = std::move(intent);
            mSteadySeconds = 0.0f;
            mSinceDone = -1.0f;
        }
        const bool due = mSinceDone < 0.0f || mSinceDone >= mOptions.repeatSeconds;
        if (mIntent.kind != Kind::None && mSteadySeconds >= mOptions.settleSeconds && due) {
            _act(mIntent);
            mSinceDone = 0.0f;
        }
    }
    ++mFrame;
}

void Pilot::tap(const glm::vec2& at, const std::string& what) {
    _act({Kind::Tap, at, {}, what});
}

bool Pilot::_checkStep(float dt) {
    if (!lib::isInitialised()) {
        mStepSeconds = 0.0f;
        return false;
    }
    const steps::StepInfo now{steps::getGlobalStep(), steps::getLocalStep()};
    if (!(now == mStep)) {
        mStep = now;
        mStepSeconds = 0.0f;
    }
    mStepSeconds += dt;
    if (mStepSeconds < mOptions.stuckSeconds)
        return false;
    mFailure = _dump();
    return true;
}

Pilot::Intent Pilot::_look() const {
    // A page on its way in shows nothing to act on yet.
    if (page_manager::isChangingPage())
        return {};
    if (const UIElement* helper = lib::testing::helper(); helper && helper->hasProp<UIPButton>()) {
        const UIElement* bubble = helper->getChild("Bubble");
        return {Kind::Tap, (bubble ? bubble : helper)->getAbsCenter(), {}, "the helper"};
    }
    if (lib::hasHand()) {
        if (const auto path = lib::dragPath())
            return {Kind::Drag, path->first, path->second, "the drag hand"};
        // A hand may stand off what it points at; the tap goes to the element.
        const lib::RectF target = lib::testing::handTargetUnmoved();
        if (target.w > 0.0f && target.h > 0.0f)
            return {Kind::Tap, {target.x + target.w * 0.5f, target.y + target.h * 0.5f}, {}, "the hand"};
    }
    if (Intent dismissal = _popupToDismiss(); dismissal.kind != Kind::None)
        return dismissal;
    return _pageHand();
}

Pilot::Intent Pilot::_pageHand() const {
    if (!mOptions.followsPageHands || page_manager::getPopupsCount() > 0)
        return {};
    const auto* page = dynamic_cast<const BasePage*>(page_manager::getCurrentPage());
    const UIElement* root = page ? page->getRoot() : nullptr;
    if (!root)
        return {};
    // A page puts its hands' holders under its root; the newest record of a
    // live holder is its own, since every holder is recorded as it is made
    // (an older record may name a gone element at the same address).
    const std::vector<lib::testing::MadeHand>& made = lib::testing::madeHands();
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext()) {
        if (!child->isVisible() || child->getName() != lib::kHandHolderName)
            continue;
        const auto record =
            std::find_if(made.rbegin(), made.rend(),
                         [child](const lib::testing::MadeHand& hand) { return hand.holder == child; });
        if (record == made.rend())
            continue;
        if (record->drag)
            return {Kind::Drag, record->from, record->to, "the page's drag hand"};
        return {Kind::Tap, record->from, {}, "the page's hand"};
    }
    return {};
}

Pilot::Intent Pilot::_popupToDismiss() const {
    const auto* top = dynamic_cast<const BasePage*>(
        page_manager::getPopupsCount() > 0 ? page_manager::getPopup(0, true) : nullptr);
    if (!top || !top->getRoot())
        return {};
    const std::string name = withoutVariantSuffix(top->getName());
    for (const Dismissal& dismissal : mOptions.dismissals) {
        if (dismissal.popup != name)
            continue;
        if (dismissal.path.empty())
            return {Kind::Tap, UIElement::getScreen()->getSize() * 0.5f, {}, "popup " + name};
        if (const UIElement* element = top->getRoot()->getChildByPath(dismissal.path.c_str()))
            return {Kind::Tap, element->getAbsCenter(), {}, "popup " + name + " " + dismissal.path};
    }
    return {};
}

void Pilot::_act(const Intent& intent) {
    mActions.push_back("frame " + std::to_string(_frameNumber()) + ": " +
                       (intent.kind == Kind::Drag ? "drag " + point(intent.from) + " to " + point(intent.to)
                                                  : "tap " + point(intent.from)) +
                       " on " + intent.what);
    if (mActions.size() > kActionsKept)
        mActions.pop_front();
    if (intent.kind == Kind::Tap) {
        _send(0, intent.from);
        _send(2, intent.from);
        return;
    }
    mDrag = {intent.from, intent.to, 0};
    mDragging = true;
    _send(0, intent.from);
}

// The finger goes the way in equal parts, one a frame, and is lifted at its end.
void Pilot::_continueDrag() {
    ++mDrag.done;
    const float part = float(mDrag.done) / float(mOptions.dragFrames);
    const glm::vec2 at = mDrag.from + (mDrag.to - mDrag.from) * part;
    _send(1, at);
    if (mDrag.done < mOptions.dragFrames)
        return;
    _send(2, mDrag.to);
    mDragging = false;
    // The drag hand usually stays until the page has seen the drop.
    mSinceDone = 0.0f;
}

long Pilot::_frameNumber() const {
    return mOptions.frameNumber ? mOptions.frameNumber() : mFrame;
}

void Pilot::_send(uint32_t kind, const glm::vec2& at) {
    mTouches.push_back({_frameNumber(), kind, at});
    if (mOptions.deliver)
        mOptions.deliver(kind, at);
    else
        test_support::touchAt(at, kind);
}

std::string Pilot::_dump() const {
    std::string text = "The tutorial's step " + stepText(mStep) + " did not move on for " +
                       std::to_string(int(mOptions.stuckSeconds)) + " s.\nPages: ";
    const Page* current = page_manager::getCurrentPage();
    text += current ? current->getName() : "none";
    const unsigned popups = page_manager::getPopupsCount();
    for (unsigned i = 0; i < popups; ++i)
        if (const Page* popup = page_manager::getPopup(i, false))
            text += (i == 0 ? "; popups: " : ", ") + popup->getName();
    text += "\nLast actions:\n";
    for (const std::string& action : mActions)
        text += "  " + action + "\n";
    if (mActions.empty())
        text += "  none\n";
    text += "Layer:\n";
    const UIElement* root = lib::testing::root();
    text += root ? ui_test::dump(root) : "none\n";
    return text;
}

std::string Pilot::scenario(long frameOffset, double unitsPerPoint) const {
    std::string text = "# Touches of the tutorial pilot.\n";
    char line[96];
    for (const Touch& touch : mTouches) {
        std::snprintf(line, sizeof(line), "@f%ld touch %s %.3f %.3f\n", touch.frame + frameOffset,
                      phaseName(touch.kind), double(touch.at.x) / unitsPerPoint,
                      double(touch.at.y) / unitsPerPoint);
        text += line;
    }
    return text;
}

} // namespace tutorial_pilot
