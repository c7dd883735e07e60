// The battle speed button "2xBtn": cycles 1x, 2x and, where allowed, 4x,
// shows the step on its icon and keeps the choice in the player save; until
// the campaign unlocks it, a tap only explains by a toast. Main thread only;
// the button element is the UI tree's, the battlefield the page's.
#pragma once

class UIElement;

namespace battle::ui {

class ButtonSpeedUp {
public:
    explicit ButtonSpeedUp(bool allow4x) : mAllow4x(allow4x) {}
    virtual ~ButtonSpeedUp() = default;

    // Makes the button under the parent and applies the saved speed.
    void draw(UIElement* parent);
    void allow4x() { mAllow4x = true; }
    UIElement* getButton() const { return mButton2x; }

    virtual bool isUnlocked();
    // The next speed after the battlefield's current one.
    virtual void _switchSpeed(UIElement* button);
    virtual float getIconScale() { return 1.0f; }

    // The saved speed a battle starts at: 1 for a value that is not finite or
    // below 1, at most 4 (2 without the 4x step).
    static float usableSpeed(float saved, bool allow4x);

protected:
    // Sets the battlefield's speed, shows it and saves it.
    void _applySpeed(UIElement* button, float speed);

    UIElement* mButton2x = nullptr;
    bool mAllow4x;
};

} // namespace battle::ui
