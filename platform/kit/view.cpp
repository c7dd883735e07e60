#include "platform/kit/view.h"

#include "platform/kit/detail/reset.h"

#include <algorithm>

namespace kit {
namespace {
Window* gKeyWindow = nullptr;
}

Touch::Touch(Point windowLocation) : mLocation(windowLocation), mPrevious(windowLocation) {}

Point Touch::locationInView(const View* view) const {
    return view ? view->convertFromWindow(mLocation) : mLocation;
}

Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertFromWindow(mPrevious) : mPrevious;
}

void Touch::moveTo(Point windowLocation) {
    mPrevious = mLocation;
    mLocation = windowLocation;
}

View::View(Rect frame) : mFrame(frame) {}

View::~View() {
    for (auto& child : mSubviews)
        child->mSuperview = nullptr;
}

void View::setFrame(Rect frame) {
    if (frame == mFrame)
        return;
    mFrame = frame;
    setNeedsLayout();
}

Point View::center() const {
    return {mFrame.origin.x + mFrame.size.width / 2, mFrame.origin.y + mFrame.size.height / 2};
}

void View::setCenter(Point center) {
    mFrame.origin = {center.x - mFrame.size.width / 2, center.y - mFrame.size.height / 2};
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this)
        return;
    // Moving to the front of its own superview, or from another one.
    std::shared_ptr<View> keep = view;
    keep->removeFromSuperview();
    keep->mSuperview = this;
    keep->setNeedsLayout();
    mSubviews.push_back(std::move(keep));
}

void View::removeFromSuperview() {
    View* parent = mSuperview;
    if (!parent)
        return;
    mSuperview = nullptr;
    auto& list = parent->mSubviews;
    // Keep this view alive until the erase is over: the list may hold its last owner.
    std::shared_ptr<View> self;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

void View::bringSubviewToFront(View* view) {
    auto it =
        std::find_if(mSubviews.begin(), mSubviews.end(), [view](const auto& v) { return v.get() == view; });
    if (it == mSubviews.end())
        return;
    std::shared_ptr<View> keep = std::move(*it);
    mSubviews.erase(it);
    mSubviews.push_back(std::move(keep));
}

bool View::isDescendantOf(const View* ancestor) const {
    for (const View* v = this; v; v = v->mSuperview)
        if (v == ancestor)
            return true;
    return false;
}

View* View::hitTest(Point point) {
    if (hidden || !userInteractionEnabled || !bounds().contains(point))
        return nullptr;
    for (auto it = mSubviews.rbegin(); it != mSubviews.rend(); ++it) {
        const Point origin = (*it)->mFrame.origin;
        if (View* hit = (*it)->hitTest({point.x - origin.x, point.y - origin.y}))
            return hit;
    }
    return this;
}

// The window sits at the screen's origin, so only the views below it offset points.
Point View::convertFromWindow(Point p) const {
    for (const View* v = this; v && v->mSuperview; v = v->mSuperview) {
        p.x -= v->mFrame.origin.x;
        p.y -= v->mFrame.origin.y;
    }
    return p;
}

Point View::convertToWindow(Point p) const {
    for (const View* v = this; v && v->mSuperview; v = v->mSuperview) {
        p.x += v->mFrame.origin.x;
        p.y += v->mFrame.origin.y;
    }
    return p;
}

void View::layoutIfNeeded() {
    if (mNeedsLayout) {
        mNeedsLayout = false;
        layoutSubviews();
    }
    // A copy: layout may add or remove subviews.
    const auto children = mSubviews;
    for (const auto& child : children)
        child->layoutIfNeeded();
}

void View::touchesBegan(const TouchList& touches, const TouchEvent& event) {
    if (mSuperview)
        mSuperview->touchesBegan(touches, event);
}

void View::touchesMoved(const TouchList& touches, const TouchEvent& event) {
    if (mSuperview)
        mSuperview->touchesMoved(touches, event);
}

void View::touchesEnded(const TouchList& touches, const TouchEvent& event) {
    if (mSuperview)
        mSuperview->touchesEnded(touches, event);
}

void View::touchesCancelled(const TouchList& touches, const TouchEvent& event) {
    if (mSuperview)
        mSuperview->touchesCancelled(touches, event);
}

Window::~Window() {
    if (gKeyWindow == this)
        gKeyWindow = nullptr;
}

void Window::makeKeyAndVisible() {
    gKeyWindow = this;
    hidden = false;
}

bool Window::isKeyWindow() const {
    return gKeyWindow == this;
}

Window* Window::keyWindow() {
    return gKeyWindow;
}

ActivityIndicatorView::ActivityIndicatorView(Style style) : View(Rect{{0, 0}, {20, 20}}), mStyle(style) {
    if (style == Style::WhiteLarge)
        setFrame({{0, 0}, {37, 37}});
}

} // namespace kit
