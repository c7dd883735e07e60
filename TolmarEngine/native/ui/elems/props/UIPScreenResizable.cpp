#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

UIPScreenResizable::UIPScreenResizable(UIElement* owner) : UIProp(owner, false) {
    event::regListener(event::Id::ScreenSizeChanged, this, true);
}

UIPScreenResizable::~UIPScreenResizable() {
    _unregister();
}

void UIPScreenResizable::_unregister() {
    if (numRegs() > 0)
        event::unregListener(event::Id::ScreenSizeChanged, this);
}

void UIPScreenResizable::onRelease() {
    _unregister();
}

void UIPScreenResizable::onEvent(unsigned short, void*) {
    if (mOwner)
        apply();
}

void UIPScreenResizable::setMode(int mode, bool applyNow) {
    mMode = mode;
    if (applyNow)
        apply();
}

void UIPScreenResizable::setCallback(Callback callback, bool applyNow) {
    mCallback = std::move(callback);
    if (applyNow)
        apply();
}

void UIPScreenResizable::apply() {
    if (!mOwner)
        return;
    Render* renderer = render::get();
    const glm::vec2 screen = renderer ? renderer->getScreenSize() : glm::vec2(0.0f);
    const glm::vec2 size = mOwner->getSize();
    switch (mMode) {
    case Screen:
        mOwner->setSize(screen);
        break;
    case ScreenWidth:
        mOwner->setSize({screen.x, size.y});
        break;
    case ScreenHeight:
        mOwner->setSize({size.x, screen.y});
        break;
    case FitWidth:
        // An element without width has no aspect ratio to keep.
        if (size.x > 0.0f)
            mOwner->setSize(size * (screen.x / size.x));
        break;
    case ParentSize:
        if (const UIElement* parent = mOwner->getParent())
            mOwner->setSize(parent->getSize());
        break;
    default:
        break;
    }
    // A copy runs: the callback may replace itself.
    if (const Callback callback = mCallback)
        callback(mOwner);
}
