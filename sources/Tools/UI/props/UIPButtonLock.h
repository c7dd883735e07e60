// The button lock prop (type 40): greys out and disables a button and its
// subtree while the tutorial has not reached the step that opens its feature;
// the button itself still takes taps and shows which campaign mission
// unlocks it. Decided when locked, never re-evaluated. Main thread only; the
// element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <string>

class UIPButtonLock : public UIProp {
public:
    static constexpr unsigned kType = 40;
    // The step that stands for a completed tutorial.
    static constexpr int kCompletedStep = 27;

    explicit UIPButtonLock(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // Locked until the basic tutorial is passed.
    void lock();
    // Locked until the tutorial's global step passes `step` (0..26).
    void lockUntil(int step);

    bool isLocked() const { return mLocked; }
    std::string _lockText() const;

private:
    enum Mode : int { UntilStep = 0, UntilBasicTutorial = 1, NoLock = 2 };

    void _updateLockState();

    int mMode = NoLock;
    int mStep = kCompletedStep;
    bool mLocked = false;
};
