#include "sources/Tools/UI/props/UIPResourceCardText.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <cmath>

namespace {

constexpr float kSmallestShare = 0.2f;
constexpr float kHalfPi = 3.14159f * 0.5f;
constexpr float kLeastScale = 0.35f;
constexpr float kTextArea = 220.0f;
constexpr float kPosShare = 0.65f;

} // namespace

UIPResourceCardText::~UIPResourceCardText() = default;

void UIPResourceCardText::captureBase() {
    UIElement* owner = getOwner();
    UIElement* parent = owner ? owner->getParent() : nullptr;
    if (!parent)
        return;
    if (Sprite* text = getTextSprite())
        mTextSize = text->getSize();
    if (Sprite* shadow = getShadowSprite())
        mShadowSize = shadow->getSize();
    mBasePos = owner->getPos();
    mBaseSize = parent->getSize();
}

float UIPResourceCardText::scaleFor(const glm::vec2& cardSize) const {
    // A base of 0 (never captured, or an empty card) would divide by zero.
    if (mBaseSize.x <= 0.0f || mBaseSize.y <= 0.0f)
        return 1.0f;
    const float t = (cardSize.y / mBaseSize.y - kSmallestShare) / (1.0f - kSmallestShare) * kHalfPi;
    float scale = kLeastScale + (1.0f - kLeastScale) * (1.0f - std::cos(t));
    if (mTextSize.x * scale > cardSize.x && mTextSize.x > 0.0f)
        scale = cardSize.x / mBaseSize.x * kTextArea / mTextSize.x;
    return scale;
}

void UIPResourceCardText::onSizeScaled(const glm::vec2&) {
    UIElement* owner = getOwner();
    UIElement* parent = owner ? owner->getParent() : nullptr;
    // Without a captured base the text keeps its size (a scale of 1).
    if (!parent || mBaseSize.x <= 0.0f || mBaseSize.y <= 0.0f)
        return;
    const float scale = scaleFor(parent->getSize());
    const glm::vec2 textSize = mTextSize * scale;
    if (Sprite* text = getTextSprite())
        text->setSize(textSize);
    if (Sprite* underline = getUnderlineSprite())
        underline->setSize(textSize);
    if (Sprite* shadow = getShadowSprite())
        shadow->setSize(mShadowSize * scale);
    owner->setSize(textSize);
    // setSize skips an unchanged size; the sprites above still need placing.
    UIPText::onSizeChanged(textSize);
    owner->setPos(mBasePos * scale * kPosShare, true);
}
