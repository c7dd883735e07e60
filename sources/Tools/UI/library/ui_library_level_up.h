// The pieces the level-ups of the unit and commander info popups share: the
// green banner with its sweeping flare over an upgrade worth making, the
// upgrade button's hold and its max hint, the effect's running wrappers and
// its pulse, and the yellow arrows that burst out of a card. Main thread
// only; the banner is a new element without a parent, which the caller
// attaches; an arrow belongs to its parent and goes when its effect ends.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class UIElement;
class UIAffectorsWrapper;
struct InputEvent;

namespace ui_lib::level_up {

constexpr int kArrowsPerLevelUp = 10;

// "UpgradeButtonNotification": a tinted panel with a marker, the flare
// sweeping across it again and again.
UIElement* upgradeBanner();

// The upgrade button's hold: `onPress` when pressed, `onRelease` when let
// go; once `alive` expires the button's events are swallowed unheard.
void setHoldHandler(UIElement* button, std::weak_ptr<const int> alive, std::function<void()> onPress,
                    std::function<void()> onRelease);

// The upgrade button's hold: a press levels up when let go before `delay`,
// or levels up again every `period` while held (then its release is no tap);
// the hold counts its levels down to the max hint.
class Hold {
public:
    Hold(float delay, float period) : mDelay(delay), mPeriod(period) {}

    bool isActive() const { return mActive; }
    void start(int levelsBeforeHint);
    // Ends the hold; true when it was a tap: held, and no level given yet.
    bool stop();
    // The time of a frame: `repeat` runs when a repeat of the held press is due.
    void update(float step, const std::function<void()>& repeat);
    // The press's level is given; its release is no tap.
    void dropTap() { mPending = false; }
    // A level given while held: true when it is the last before the hint.
    bool countLevel() { return mCountdown != 0 && --mCountdown == 0; }

private:
    const float mDelay;
    const float mPeriod;
    bool mActive = false;
    bool mPending = false;
    float mTimer = 0.0f;
    int mCountdown = 0;
};

// The max hint's dressing over the upgrade button: its back and the arrow
// under it; the hint starts hidden.
void dressMaxHint(UIElement* hint);

// A touch that begins outside the shown hint, which it dismisses.
bool dismissesHint(const UIElement* hint, const InputEvent& touch);

// The running wrappers of a level-up effect's phase, each on an element of
// the popup. `onEnded` hears every end, also of a wrapper whose element went
// first, so the list never keeps a wrapper the pool took back.
class Effects {
public:
    explicit Effects(std::function<void(UIAffectorsWrapper*)> onEnded) : mOnEnded(std::move(onEnded)) {}
    ~Effects() { destroyAll(); }
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    // A wrapper on `elem`, kept; null for a null element or when the pool
    // has none.
    UIAffectorsWrapper* add(UIElement* elem);
    // Ends every wrapper without its callbacks.
    void destroyAll();
    // Forgets an ended wrapper; true when none runs any longer.
    bool remove(UIAffectorsWrapper* wrapper);
    size_t size() const { return mWrappers.size(); }
    bool empty() const { return mWrappers.empty(); }

private:
    std::function<void(UIAffectorsWrapper*)> mOnEnded;
    std::vector<UIAffectorsWrapper*> mWrappers;
};

// A value's pulse: up to 1.4 times its size and back.
void addPulse(UIAffectorsWrapper* wrapper);

// One arrow at a random distance and direction from `from` in `parent`,
// fading in, drifting off, rising and fading out.
void burstArrow(UIElement* parent, const glm::vec2& from);

} // namespace ui_lib::level_up
