// Views as a model: a tree of rectangles with hit testing, layout and touch
// delivery, the window, and the simple views the shell shows (label, activity
// indicator). Main thread only. Views are shared; a superview owns its subviews.
#pragma once

#include "platform/kit/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;
class ViewController;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    explicit Touch(Point windowLocation);
    // In `view`'s coordinates; in the window's when view is null.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    TouchPhase phase() const { return mPhase; }
    // The view hit when the touch began; it receives the whole gesture.
    View* view() const { return mView; }

    // Host side.
    void moveTo(Point windowLocation);
    void setPhase(TouchPhase phase) { mPhase = phase; }
    void setView(View* view) { mView = view; }

private:
    Point mLocation;
    Point mPrevious;
    TouchPhase mPhase = TouchPhase::Began;
    View* mView = nullptr;
};

// Touches in enumeration order.
using TouchList = std::vector<const Touch*>;

struct TouchEvent {
    TouchList allTouches;
};

class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const { return mFrame; }
    void setFrame(Rect frame);
    Rect bounds() const { return {{0, 0}, mFrame.size}; }
    Point center() const;
    void setCenter(Point center);

    double contentScaleFactor = 1;
    bool userInteractionEnabled = true;
    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    bool hidden = false;
    uint32_t backgroundColor = 0x00000000; // RGBA; clear

    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    void bringSubviewToFront(View* view);
    View* superview() const { return mSuperview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return mSubviews; }
    bool isDescendantOf(const View* ancestor) const;

    // The deepest visible, interactive view under `point` (in this view's coordinates).
    View* hitTest(Point point);
    Point convertFromWindow(Point windowPoint) const;
    Point convertToWindow(Point point) const;

    virtual void layoutSubviews() {}
    void setNeedsLayout() { mNeedsLayout = true; }
    // Lays out this view when marked, then its subviews.
    void layoutIfNeeded();

    // The base handlers pass the touches on to the superview, as a responder chain does.
    virtual void touchesBegan(const TouchList& touches, const TouchEvent& event);
    virtual void touchesMoved(const TouchList& touches, const TouchEvent& event);
    virtual void touchesEnded(const TouchList& touches, const TouchEvent& event);
    virtual void touchesCancelled(const TouchList& touches, const TouchEvent& event);

private:
    Rect mFrame;
    View* mSuperview = nullptr;
    std::vector<std::shared_ptr<View>> mSubviews;
    bool mNeedsLayout = true;
};

class Window : public View {
public:
    using View::View;
    ~Window() override;
    std::shared_ptr<ViewController> rootViewController;
    // Makes this the window that receives touches.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    static Window* keyWindow();
};

class Label : public View {
public:
    using View::View;
    std::string text;
    std::string fontName;
    double fontSize = 17;
    uint32_t textColor = 0x000000FF; // RGBA
};

class ActivityIndicatorView : public View {
public:
    enum class Style { White, WhiteLarge, Gray };
    explicit ActivityIndicatorView(Style style);
    Style style() const { return mStyle; }
    void startAnimating() { mAnimating = true; }
    void stopAnimating() { mAnimating = false; }
    bool isAnimating() const { return mAnimating; }

private:
    Style mStyle;
    bool mAnimating = false;
};

} // namespace kit
