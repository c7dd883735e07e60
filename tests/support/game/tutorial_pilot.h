// A player who does only what the tutorial shows. Each frame it looks at the
// tutorial layer: it taps the helper's bubble when the helper takes taps,
// taps the centre of a hand's target, drags along a drag hand from its start
// to its end, or waits; beyond that it only dismisses the popups of its
// allow-list. A thing to do is done once it has stood still for a moment, as
// a player reads before tapping. Every touch is recorded, so the run can be
// replayed by the headless host, and a step that does not move on in time
// fails the run with a dump of the layer and the pages. Main thread only.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tutorial_pilot {

// One touch as the pilot sent it, in the engine's touch units.
struct Touch {
    long frame = 0;
    // 0 began, 1 moved, 2 ended.
    uint32_t kind = 0;
    glm::vec2 at{0.0f};
};

// A popup the lessons open without pointing at it, and where a player taps
// to dismiss it: the centre of the element at `path` below the popup's root,
// or of the screen when the path is empty. Named without the tutorial's
// "_Tutorial" suffix, which matches too.
struct Dismissal {
    std::string popup;
    std::string path;
};

struct Options {
    std::vector<Dismissal> dismissals;
    // Whether the pilot also follows a hand that the current page shows of
    // its own (a tap where it points, or its drag) while the tutorial's layer
    // shows none and no popup is open.
    bool followsPageHands = false;
    // How long a thing to do stands still before the pilot does it.
    float settleSeconds = 0.5f;
    // How long after doing it the pilot does the same thing again, should it
    // still be shown.
    float repeatSeconds = 5.0f;
    // How long a step may last while the layer exists.
    float stuckSeconds = 120.0f;
    int dragFrames = 12;
    // Where a touch goes, in touch units; the engine's input at once
    // without one.
    std::function<void(uint32_t kind, const glm::vec2& at)> deliver;
    // The number of the frame being played, which the record keeps; the
    // pilot's own count from 0 without one.
    std::function<long()> frameNumber;
};

// Touch units per view point of the running engine: the headless host's
// scenario speaks view points.
double unitsPerViewPoint();

class Pilot {
public:
    explicit Pilot(Options options = {});

    // Looks and acts once, its touches going out as `deliver` sends them.
    // `dt` is the virtual time since the last frame. Nothing more happens
    // after a failure.
    void frame(float dt);
    // Taps `at` as the player's own way to the lesson (opening its page),
    // recorded with the touches the lesson showed.
    void tap(const glm::vec2& at, const std::string& what);

    bool failed() const { return !mFailure.empty(); }
    // Why the run failed: the step, the pages, the last actions and the layer.
    const std::string& failure() const { return mFailure; }
    // The frames looked at so far.
    long frames() const { return mFrame; }
    const std::vector<Touch>& touches() const { return mTouches; }

    // The touches in the headless host's scenario form ("@f12 touch began
    // X Y"): frame numbers moved by `frameOffset`, points in view points of
    // `unitsPerPoint` touch units each.
    std::string scenario(long frameOffset, double unitsPerPoint) const;

private:
    enum class Kind { None, Tap, Drag };
    struct Intent {
        Kind kind = Kind::None;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        std::string what;
        bool sameAs(const Intent& other) const;
    };
    struct Drag {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int done = 0;
    };

    Intent _look() const;
    Intent _popupToDismiss() const;
    Intent _pageHand() const;
    void _act(const Intent& intent);
    void _continueDrag();
    void _send(uint32_t kind, const glm::vec2& at);
    long _frameNumber() const;
    // True when the step went on for too long; the failure is then set.
    bool _checkStep(float dt);
    std::string _dump() const;

    Options mOptions;
    long mFrame = 0;
    std::vector<Touch> mTouches;
    std::deque<std::string> mActions;
    Intent mIntent;
    float mSteadySeconds = 0.0f;
    // Since the pilot last did the current thing; negative when it has not.
    float mSinceDone = -1.0f;
    bool mDragging = false;
    Drag mDrag;
    tutorial_logic::ui::steps::StepInfo mStep;
    float mStepSeconds = 0.0f;
    std::string mFailure;
};

} // namespace tutorial_pilot
