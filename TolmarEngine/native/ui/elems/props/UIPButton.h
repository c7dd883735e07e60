// The button prop (type 2): shows one of four state materials and turns
// touches into press, release, click, drag and selection events (UI events of
// type 2 from its element); toggles, radio groups, repeated clicks while held
// and an additive highlight that can pulse. Main thread only; the prop owns
// its sprites and holds a reference to each state material.
#pragma once

#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPButton : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Button;

    struct State {
        enum : int { Normal = 0, Pressed = 1, Disabled = 2, Selected = 3, Num = 4 };
    };
    struct Mode {
        enum : int { Plain = 0, Toggle = 1, Radio = 2, Num = 3 };
    };
    // The UI event codes the button sends.
    enum Event : unsigned {
        Click = 1,
        Press = 2,
        DragStarted = 3,
        DragMove = 4,
        DragPosition = 5,
        DragEnded = 6,
        Released = 7,
        BecameSelected = 8,
        BecameUnselected = 9,
    };
    // Touch record kinds of the second press path.
    static constexpr uint32_t kAltPress = 6;
    static constexpr uint32_t kAltRelease = 7;

    using ElementHandler = std::function<void(UIElement* element)>;

    explicit UIPButton(UIElement* owner);
    ~UIPButton() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void onAlphaChanged(float alpha) override;
    void onDisabledChanged(bool disabled) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    void onMaskChanged(const UIMaskData& mask) override;
    bool onTouch(InputEvent& touch) override;
    void update(float dt) override;
    void onRelease() override;

    // Pulse curves over v in 0..1, chosen by the pulse curve number 0..3.
    virtual float pulseLinear(float v) const { return v; }
    virtual float pulseEaseIn(float v) const { return v * v; }
    virtual float pulseEaseOut(float v) const { return 1.0f - (1.0f - v) * (1.0f - v); }
    virtual float pulseStep(float v) const { return v >= 1.0f ? 1.0f : 0.0f; }

    // A null or empty name clears the state's material; a missing one is logged.
    void setStateInfo(int state, const char* materialName, const glm::vec2& offset = glm::vec2(0.0f),
                      const glm::vec2& scale = glm::vec2(1.0f), uint32_t colour = 0xFFFFFFFF);
    void setStateMaterial(int state, Material* material, const glm::vec2& offset = glm::vec2(0.0f),
                          const glm::vec2& scale = glm::vec2(1.0f), uint32_t colour = 0xFFFFFFFF);
    int getState() const { return mState; }
    Sprite* getSprite() const { return mSprite; }
    Sprite* getHighlightSprite() const { return mHighlightSprite; }

    void setTouchPadding(const glm::vec2& padding);
    void setTouchPadding(const glm::vec2& leftTop, const glm::vec2& rightBottom, bool relative);
    // Where touches take it on the screen: the element's box grown by the
    // padding, cut by its mask and its scroller.
    Rect<float> getTouchRect() const { return _touchRect(); }
    void setUseMaterialSize(bool use);
    // Plain or toggle; radio mode comes from setGroup.
    void setMode(int mode);
    int getMode() const { return mMode; }

    static void createGroup(const std::string& groupName);
    void setGroup(const std::string& groupName);
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }

    void setDraggable(bool draggable) { mDraggable = draggable; }
    // False (outputs untouched) when not draggable.
    bool getDragInfo(glm::vec2* lastPosition, glm::vec2* distance) const;

    // Click events call the callable and are consumed; replaces the element's handler.
    void setClickCallback(std::function<void()> callback);
    void cancelPress(bool silent);
    void setHighlight(bool highlight);
    void setHighlightAlpha(float alpha) { mHighlightAlpha = alpha; }
    // Phases alternate fade-in and fade-out; a negative first phase makes a
    // finite pulse that stops when the counter reaches 0.
    void setPulse(float fadeInTime, float fadeOutTime, int firstPhase, unsigned curve);
    void setRepeatInterval(float seconds);
    void setSpriteFlag(unsigned flag, bool on);
    // Main touch only: the second press path is ignored.
    void setTouchFlag(bool mainTouchOnly) { mMainTouchOnly = mainTouchOnly; }
    void setSilent(bool silent) { mSilent = silent; }
    void setClickSound(const std::string& templateName) { mClickSound = templateName; }

    // The game's sound hooks: a click of a button without a sound of its own,
    // and a press through the second press path.
    static void setGlobalClickHandler(ElementHandler handler);
    static void setGlobalAltPressHandler(ElementHandler handler);

private:
    struct StateInfo {
        Material* material = nullptr;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        uint32_t colour = 0xFFFFFFFF;
    };

    void _setState(int state, bool force = false);
    void _showState(int state);
    void _applyPlacement(const StateInfo& info, bool undo);
    void _makeSprites(Material* material);
    void _applyColour();
    // Sends a UI event from the element; false when the event destroyed it.
    bool _send(unsigned code, uint64_t param = 0);
    Rect<float> _touchRect() const;
    bool _movedFromPress() const;
    void _playClick();
    void _leaveGroup();

    bool _onBegan(const InputEvent& touch, const Rect<float>& rect);
    bool _onMoved(const InputEvent& touch, const Rect<float>& rect);
    bool _onEnded(const InputEvent& touch, const Rect<float>& rect);
    bool _onAltPress(const InputEvent& touch, const Rect<float>& rect);
    bool _onAltRelease(const InputEvent& touch, const Rect<float>& rect);
    void _updatePulse(float dt);
    float _pulseCurve(float v) const;

    Sprite* mSprite = nullptr;
    Sprite* mHighlightSprite = nullptr;
    int mState = State::Normal;
    float mPadding[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // left, top, right, bottom
    bool mPaddingRelative = false;
    bool mUseMaterialSize = false;
    int mMode = Mode::Plain;
    bool mSelected = false;
    bool mDraggable = false;
    bool mDragging = false;
    glm::vec2 mLastDragPos{0.0f};
    glm::vec2 mDragDistance{0.0f};
    StateInfo mStates[State::Num];
    bool mPressed = false;
    bool mHeldBySecondPath = false;
    glm::vec2 mPressPos{0.0f};
    bool mHighlight = false;
    float mHighlightAlpha = 1.0f;
    float mPulseFadeIn = 0.0f;
    float mPulseFadeOut = 0.0f;
    float mPulseTime = 0.0f;
    int mPulsePhase = 0;
    unsigned mPulseCurve = 3;
    bool mMainTouchOnly = false;
    bool mSilent = false;
    std::string mClickSound;
    bool mRepeat = false;
    float mRepeatInterval = 0.0f;
    float mRepeatTime = 0.0f;
};
