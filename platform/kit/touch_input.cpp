#include "platform/kit/touch_input.h"

#include "platform/kit/detail/reset.h"

#include <algorithm>
#include <memory>

namespace kit::driver {
namespace {

struct ActiveTouch {
    int finger;
    std::unique_ptr<Touch> touch;
};

// In the order the fingers went down, which is the enumeration order.
std::vector<ActiveTouch>& active() {
    static std::vector<ActiveTouch> list;
    return list;
}

ActiveTouch* find(int finger) {
    for (auto& a : active())
        if (a.finger == finger)
            return &a;
    return nullptr;
}

void deliver(TouchPhase phase, const TouchList& changed) {
    TouchEvent event;
    for (const auto& a : active())
        event.allTouches.push_back(a.touch.get());
    // One call per receiving view, with that view's touches.
    std::vector<View*> views;
    for (const Touch* t : changed)
        if (std::find(views.begin(), views.end(), t->view()) == views.end())
            views.push_back(t->view());
    for (View* view : views) {
        TouchList mine;
        for (const Touch* t : changed)
            if (t->view() == view)
                mine.push_back(t);
        switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(mine, event);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            view->touchesMoved(mine, event);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(mine, event);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(mine, event);
            break;
        }
    }
}

void removeFinished() {
    auto& list = active();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const ActiveTouch& a) {
                                  return a.touch->phase() == TouchPhase::Ended ||
                                         a.touch->phase() == TouchPhase::Cancelled;
                              }),
               list.end());
}

} // namespace

void sendTouches(TouchPhase phase, const std::vector<Finger>& fingers) {
    Window* window = Window::keyWindow();
    TouchList changed;
    for (const Finger& f : fingers) {
        ActiveTouch* a = find(f.id);
        if (phase == TouchPhase::Began) {
            if (a || !window)
                continue;
            View* hit = window->hitTest(f.location);
            if (!hit)
                continue;
            auto touch = std::make_unique<Touch>(f.location);
            touch->setView(hit);
            changed.push_back(touch.get());
            active().push_back({f.id, std::move(touch)});
            continue;
        }
        if (!a)
            continue;
        a->touch->moveTo(f.location);
        a->touch->setPhase(phase);
        changed.push_back(a->touch.get());
    }
    // Touches that did not change this time are stationary.
    for (auto& a : active())
        if (std::find(changed.begin(), changed.end(), a.touch.get()) == changed.end())
            a.touch->setPhase(TouchPhase::Stationary);
    if (!changed.empty())
        deliver(phase, changed);
    removeFinished();
}

void cancelAllTouches() {
    std::vector<Finger> fingers;
    for (const auto& a : active())
        fingers.push_back({a.finger, a.touch->locationInView(nullptr)});
    sendTouches(TouchPhase::Cancelled, fingers);
}

size_t activeTouchCount() {
    return active().size();
}

} // namespace kit::driver

namespace kit::detail {
void resetTouches() {
    driver::active().clear();
}
} // namespace kit::detail
