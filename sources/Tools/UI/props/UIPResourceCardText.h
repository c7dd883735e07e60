// The count text of a resource card (prop type 36): a text that, once its
// base is captured, follows its card's resizes by its own curve instead of
// the plain ratio, so small cards keep a readable count. Main thread only;
// the element owns the prop, the prop owns its sprites as a text does.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include <glm/vec2.hpp>

class UIPResourceCardText : public UIPText {
public:
    static constexpr unsigned kType = 36;

    explicit UIPResourceCardText(UIElement* owner) : UIPText(owner) {}
    ~UIPResourceCardText() override;

    unsigned getType() const override { return kType; }
    void onSizeScaled(const glm::vec2& ratio) override;

    // Called once the text is set and the element sits in its card: keeps
    // the sprites' sizes, the element's position and the card's size.
    // Without a parent it stores nothing.
    void captureBase();

    const glm::vec2& getBaseSize() const { return mBaseSize; }
    const glm::vec2& getTextSize() const { return mTextSize; }
    const glm::vec2& getShadowSize() const { return mShadowSize; }
    const glm::vec2& getBasePos() const { return mBasePos; }

    // The text's scale for a card of the given size against the captured
    // base: 1 at the base height, 0.35 at a fifth of it, never wider than
    // the card allows; 1 while no base is captured.
    float scaleFor(const glm::vec2& cardSize) const;

private:
    glm::vec2 mBaseSize{0.0f, 0.0f};
    glm::vec2 mTextSize{0.0f, 0.0f};
    glm::vec2 mShadowSize{0.0f, 0.0f};
    glm::vec2 mBasePos{0.0f, 0.0f};
};
