// The hint prop (type 14): a tooltip bubble next to its element when the
// player touches it, holding a localized text or content from a factory; it
// fades in growing from 90 %, stays on screen, falls back to other sides, and
// closes by one process-wide close mode. Main thread only; the prop owns its
// "_hint" element, the element tree owns what the factory made.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIPHint : public UIProp, public event::Listener {
public:
    static constexpr unsigned kType = UIProp::Hint;

    enum Align : uint32_t {
        Below = 0,
        BelowRight = 1,
        BelowLeft = 2,
        Above = 3,
        AboveRight = 4,
        AboveLeft = 5,
        mainAligns = 6,
        Left = 6,
        Right = 7,
        Num = 8,
    };
    // 0: a hint closes when its element's touch ends; 1: hints are closed by
    // onGlobalTouch; 2: each hint watches every touch (engine event 3).
    enum CloseMode : int { CloseOnRelease = 0, CloseByPage = 1, CloseByTouches = 2 };

    struct Settings {
        int closeMode = CloseOnRelease;
        std::string fontName;
        int fontSize = 0;
        std::string bubbleMaterial;
        std::string arrowMaterial;
        int defaultWidth = 0;
        glm::vec2 padding{20.0f, 10.0f};
        int screenMargin = 0;
        float fadeSpeed = 0.0f;
    };
    using ContentFactory = std::function<UIElement*()>;

    explicit UIPHint(UIElement* owner);
    ~UIPHint() override;

    unsigned getType() const override { return kType; }
    bool onTouch(InputEvent& touch) override;
    void update(float dt) override;
    void onRelease() override;
    void onEvent(unsigned short id, void* param) override;

    // The look of every hint; forgets the hints made before.
    static void init(const Settings& settings);
    // Back to uninitialised, with no live hints (the UI's shutdown).
    static void shutdown();
    // Close mode 1: offers the touch to every live hint; true when one took it.
    static bool onGlobalTouch(InputEvent& touch);

    void setLocalizedText(const char* textKey, const std::vector<UIPLocalizable::FormatParam>& params,
                          uint32_t align, const glm::vec2& offset, const glm::vec2& touchInflate, int width);
    void setText(const char* textKey, uint32_t align, const glm::vec2& offset, const glm::vec2& touchInflate,
                 int width);
    void setContent(ContentFactory factory, uint32_t align, const glm::vec2& offset,
                    const glm::vec2& touchInflate);

    UIElement* getHintElement() const { return mHintElement; }
    // What builds the hint's content when it opens; empty for a text hint.
    const ContentFactory& getContent() const { return mContentFactory; }
    UIElement* getBubble() const { return mBubble; }
    int getFadeState() const { return mFadeState; }
    int getWidth() const { return mWidth; }

private:
    void _show();
    void _create();
    // True when the placement fits the screen.
    bool _place(uint32_t align);
    void _fadeOut();
    void _destroyHint();
    bool _closeLogic(InputEvent& touch);
    void _regTouches();

    bool mPressed = false;
    glm::vec2 mPressPos{0.0f};
    UIElement* mHintElement = nullptr;
    UIElement* mBubble = nullptr;
    UIElement* mContent = nullptr;
    UIElement* mArrow = nullptr;
    glm::vec2 mBubblePos{0.0f};
    glm::vec2 mBubbleSize{0.0f};
    std::string mTextKey;
    std::vector<UIPLocalizable::FormatParam> mParams;
    int mWidth = 0;
    ContentFactory mContentFactory;
    uint32_t mAlign = Below;
    glm::vec2 mOffset{0.0f, -5.0f};
    glm::vec2 mTouchInflate{0.0f};
    int mFadeState = 0;
    float mFade = 0.0f;
};
