#include "TolmarEngine/native/ui/elems/props/UIPHint.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ui_hint {

constexpr int kHintZ = 2000;
constexpr float kTextAreaHeight = 400.0f;
constexpr float kArrowInset = 10.0f;
constexpr float kMaxPressMoveSquared = 400.0f;
constexpr float kStartScale = 0.9f;

struct HintState {
    bool initialised = false;
    UIPHint::Settings settings;
    std::vector<UIPHint*> live;
};

HintState gHints;

glm::vec2 screenSize() {
    Render* renderer = render::get();
    return renderer ? renderer->getScreenSize() : glm::vec2(0.0f);
}

void placeIn(UIElement* element, unsigned align, unsigned anchor, glm::vec2 pos) {
    element->setAlignAndAnchor(align, anchor);
    element->setPos(pos);
}

} // namespace ui_hint

using UIAlign = UIElement::Align;

UIPHint::UIPHint(UIElement* owner) : UIProp(owner, true) {
    ui_hint::gHints.live.push_back(this);
    if (ui_hint::gHints.settings.closeMode == CloseByTouches)
        event::regListener(event::Id::Touches, this);
}

UIPHint::~UIPHint() {
    std::erase(ui_hint::gHints.live, this);
    if (numRegs() > 0)
        event::unregListener(event::Id::Touches, this);
    _destroyHint();
}

void UIPHint::init(const Settings& settings) {
    ui_hint::gHints.settings = settings;
    ui_hint::gHints.initialised = true;
    ui_hint::gHints.live.clear();
}

void UIPHint::shutdown() {
    ui_hint::gHints = ui_hint::HintState();
}

// ---- Set-up

void UIPHint::setLocalizedText(const char* textKey, const std::vector<UIPLocalizable::FormatParam>& params,
                               uint32_t align, const glm::vec2& offset, const glm::vec2& touchInflate,
                               int width) {
    if (!ui_hint::gHints.initialised) {
        TOLMAR_SOFT_ASSERT(!"UIPHint don't init");
        return;
    }
    TOLMAR_SOFT_ASSERT(align < Align::mainAligns);
    mTextKey = textKey ? textKey : "";
    mParams = params;
    mContentFactory = nullptr;
    mAlign = align;
    mOffset = offset;
    mTouchInflate = touchInflate;
    mWidth = width > 0 ? width : ui_hint::gHints.settings.defaultWidth;
}

void UIPHint::setText(const char* textKey, uint32_t align, const glm::vec2& offset,
                      const glm::vec2& touchInflate, int width) {
    setLocalizedText(textKey, {}, align, offset, touchInflate, width);
}

void UIPHint::setContent(ContentFactory factory, uint32_t align, const glm::vec2& offset,
                         const glm::vec2& touchInflate) {
    TOLMAR_SOFT_ASSERT(align < Align::mainAligns);
    mContentFactory = std::move(factory);
    mAlign = align;
    mOffset = offset;
    mTouchInflate = touchInflate;
}

// ---- Touches

bool UIPHint::onTouch(InputEvent& touch) {
    if (touch.changed.count == 0 || !mOwner)
        return false;
    const glm::vec2 point = touch.changed.positions[0];
    glm::vec2 inflate = mTouchInflate;
    Rect<float> area = mOwner->getScreenRect(inflate);
    const bool inScroller = UIPScroller::clipToScroller(mOwner, area);
    const int closeMode = ui_hint::gHints.settings.closeMode;
    switch (touch.kind) {
    case 0:
        if (mPressed)
            return false;
        if (!ui_props::contains(area, point))
            return false;
        mPressed = true;
        mPressPos = mOwner->getAbsPos();
        // Inside a list the hint waits for the release, so that a drag scrolls.
        if (inScroller && closeMode != CloseOnRelease)
            return false;
        _show();
        return true;
    case 1: {
        if (!mPressed)
            return false;
        const glm::vec2 moved = mOwner->getAbsPos() - mPressPos;
        if (glm::dot(moved, moved) > ui_hint::kMaxPressMoveSquared) {
            mPressed = false;
            if (closeMode == CloseOnRelease)
                _fadeOut();
        }
        return false;
    }
    case 2:
        if (!mPressed)
            return false;
        mPressed = false;
        if (closeMode == CloseOnRelease) {
            _fadeOut();
            return false;
        }
        if (!inScroller)
            return false;
        _show();
        mPressPos = mOwner->getAbsPos();
        return true;
    default:
        return false;
    }
}

bool UIPHint::onGlobalTouch(InputEvent& touch) {
    if (ui_hint::gHints.settings.closeMode != CloseByPage)
        return false;
    // Content the touch reaches may end hints: walk a copy, skipping the gone.
    const std::vector<UIPHint*> hints = ui_hint::gHints.live;
    bool taken = false;
    for (UIPHint* hint : hints)
        if (std::find(ui_hint::gHints.live.begin(), ui_hint::gHints.live.end(), hint) !=
            ui_hint::gHints.live.end())
            taken = hint->_closeLogic(touch) || taken;
    return taken;
}

void UIPHint::onEvent(unsigned short, void* param) {
    if (mHintElement && param)
        _closeLogic(*event::payload<event::Id::Touches>(param));
}

bool UIPHint::_closeLogic(InputEvent& touch) {
    if (!mHintElement || touch.changed.count == 0)
        return false;
    const bool onContent = mContentFactory && mFadeState == 0 &&
                           ui_props::contains(mHintElement->getScreenRect(), touch.changed.positions[0]);
    if (touch.kind == 0) {
        if (onContent) {
            mHintElement->dispatchTouch(touch);
            return true;
        }
        _fadeOut();
        return false;
    }
    if (touch.kind == 2 && onContent) {
        mHintElement->dispatchTouch(touch);
        _fadeOut();
        return true;
    }
    return false;
}

// ---- Showing and placing

void UIPHint::_show() {
    if (mHintElement || !mOwner)
        return;
    _create();
    if (!_place(mAlign) && !_place((mAlign + 3) % Align::mainAligns)) {
        uint32_t beside = Right;
        if (mAlign != BelowRight && mAlign != AboveRight)
            beside = mOwner->getAbsCenter().x < ui_hint::screenSize().x * 0.5f ? Right : Left;
        _place(beside);
    }
    mFadeState = 1;
    mFade = 0.0f;
}

void UIPHint::_create() {
    const Settings& settings = ui_hint::gHints.settings;
    const bool screenUnits = mOwner->isScreenUnits();
    mContent = UIElement::create("Content", screenUnits);
    mContent->setZOrder(1);
    mContent->setAlignAndAnchor(UIAlign::Center, UIAlign::Center);
    if (const ContentFactory factory = mContentFactory) {
        // A copy runs: the factory may set the hint's content anew.
        UIElement* custom = factory();
        if (custom) {
            mContent->addChild(custom);
            mContent->setSize(custom->getSize() + settings.padding);
        }
    } else {
        std::string text;
        if (!localization::hasString(mTextKey.c_str()))
            text = mTextKey;
        else if (mParams.empty())
            text = localization::getString(mTextKey.c_str(), mTextKey.c_str());
        else
            text = UIPLocalizable::buildText(mTextKey, mParams);
        UIElement* label = UIElement::createChild("Text", mContent, 1, screenUnits);
        label->setAlignAndAnchor(UIAlign::Center, UIAlign::Center);
        label->getProp<UIPText>()->setup(text.c_str(), settings.fontName.c_str(), settings.fontSize,
                                         0xFFFFFFFFu, {float(mWidth), ui_hint::kTextAreaHeight},
                                         UIPText::FitElement, 0);
        mContent->setSize(label->getSize() + settings.padding);
    }
    mArrow = UIElement::create("Arrow", screenUnits);
    mArrow->getProp<UIPImage>()->setMaterial(settings.arrowMaterial.c_str(), true);
    mBubble = UIElement::create("Bkg", screenUnits);
    mBubble->getProp<UIPImage>()->setMaterial(settings.bubbleMaterial.c_str());
    mBubble->setSize(mContent->getSize());
    mBubble->addChild(mContent);
    mHintElement = UIElement::create("_hint", screenUnits);
    // Opened by the player, it lies over what it explains on purpose.
    mHintElement->getProp<UIPOverlay>();
    mHintElement->setZOrder(ui_hint::kHintZ);
    mHintElement->addChild(mBubble);
    mHintElement->addChild(mArrow);
    mHintElement->setPos(mOffset);
    mOwner->addChild(mHintElement);
    mBubbleSize = mBubble->getSize();
    mHintElement->setFadeAlpha(0.0f, true);
}

bool UIPHint::_place(uint32_t align) {
    TOLMAR_SOFT_ASSERT(align < Align::Num);
    auto* arrowImage = mArrow->getProp<UIPImage>();
    const glm::vec2 arrow = mArrow->getSize();
    const glm::vec2 bubble = mBubbleSize;
    const glm::vec2 screen = ui_hint::screenSize();
    const float margin = float(ui_hint::gHints.settings.screenMargin);
    const float shift = (bubble.x - arrow.x) * 0.5f - ui_hint::kArrowInset;
    bool fits = true;
    if (align < Align::mainAligns) {
        const bool below = align < Above;
        const unsigned side = align % 3; // 0 centred, 1 towards the right, 2 towards the left
        arrowImage->setRotation(0.0f);
        arrowImage->setFlipY(!below);
        mHintElement->setSize({bubble.x, arrow.y + bubble.y});
        ui_hint::placeIn(mHintElement, below ? UIAlign::BottomCenter : UIAlign::TopCenter,
                         below ? UIAlign::TopCenter : UIAlign::BottomCenter, mOffset);
        ui_hint::placeIn(mArrow, below ? UIAlign::TopCenter : UIAlign::BottomCenter,
                         below ? UIAlign::TopCenter : UIAlign::BottomCenter, {0.0f, 0.0f});
        const unsigned row = below ? 0 : 6;
        const unsigned bubbleAlign = row + (side == 0 ? 1 : side == 1 ? 0 : 2);
        ui_hint::placeIn(mBubble, bubbleAlign, bubbleAlign, {side == 0 ? 0.0f : shift, arrow.y});
        const glm::vec2 abs = mBubble->getAbsPos();
        fits = abs.y > 0.0f && abs.y + arrow.y + bubble.y < screen.y;
        if (abs.x + bubble.x >= screen.x)
            mBubble->setPos({screen.x - (abs.x + bubble.x) - margin, mBubble->getPos().y});
        else if (abs.x <= 0.0f)
            mBubble->setPos({margin - abs.x, mBubble->getPos().y});
    } else {
        const bool right = align == Right;
        arrowImage->setFlipY(false);
        arrowImage->setRotation(right ? -90.0f : 90.0f);
        mHintElement->setSize({arrow.y + bubble.x, bubble.y});
        ui_hint::placeIn(mHintElement, right ? UIAlign::CenterRight : UIAlign::CenterLeft,
                         right ? UIAlign::CenterLeft : UIAlign::CenterRight, mOffset);
        const unsigned edge = right ? UIAlign::CenterLeft : UIAlign::CenterRight;
        ui_hint::placeIn(mArrow, edge, edge, {right ? -5.0f : -4.0f, 0.0f});
        ui_hint::placeIn(mBubble, edge, edge, {12.0f, 0.0f});
        const glm::vec2 abs = mBubble->getAbsPos();
        if (abs.y + bubble.y >= screen.y)
            mBubble->setPos({arrow.y + 1.0f, screen.y - (abs.y + bubble.y) - margin});
        else if (abs.y <= 0.0f)
            mBubble->setPos({arrow.y + 1.0f, margin - abs.y});
    }
    mBubblePos = mBubble->getPos();
    return fits;
}

// ---- Fading

void UIPHint::_fadeOut() {
    if (mHintElement)
        mFadeState = 2;
}

void UIPHint::_destroyHint() {
    UIElement::destroyElement(mHintElement);
    mHintElement = nullptr;
    mBubble = nullptr;
    mContent = nullptr;
    mArrow = nullptr;
    mFadeState = 0;
}

void UIPHint::update(float dt) {
    if (!mHintElement)
        return;
    const float speed = ui_hint::gHints.settings.fadeSpeed;
    if (mFadeState == 1) {
        mFade += speed * dt;
        if (mFade < 1.0f) {
            mHintElement->setFadeAlpha(mFade, true);
            const glm::vec2 size =
                mBubbleSize * (ui_hint::kStartScale + (1.0f - ui_hint::kStartScale) * mFade);
            mBubble->setSize(size);
            mContent->scaleToSize(size, false);
        } else {
            mFade = 1.0f;
            mHintElement->setFadeAlpha(1.0f, true);
            mBubble->setSize(mBubbleSize);
            mContent->scaleToSize(mBubbleSize, false);
            mBubble->setPos(mBubblePos);
            mFadeState = 0;
        }
    } else if (mFadeState == 2) {
        mFade -= speed * dt;
        if (mFade > 0.0f)
            mHintElement->setFadeAlpha(mFade, true);
        else
            _destroyHint();
    }
}

void UIPHint::onRelease() {
    _destroyHint();
}
