#include "sources/Tools/UI/library/ui_library_item_window.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ui_lib::scroller {

struct ItemWindow::State {
    Factory factory;
    Release release;
    std::vector<UIElement*> items;
    size_t first = 0;
    size_t end = 0;
    float start = 0.0f;
    float pitch = 1.0f;
    size_t perLine = 1;
    float extent = 0.0f;
    float leastView = 0.0f;

    size_t lines() const { return (items.size() + perLine - 1) / perLine; }

    void drop(size_t index) {
        UIElement* item = std::exchange(items[index], nullptr);
        if (!item)
            return;
        release(index, item);
        item->destroy();
    }

    void make(size_t index, UIPScroller& scroller) {
        const float along = start + float(index / perLine) * pitch;
        UIElement* item = factory(index, along);
        items[index] = item;
        if (item && extent == 0.0f)
            extent = item->getSize()[scroller.getScrollType() == UIPScroller::Vert ? 1 : 0];
    }

    void update(UIElement* element) {
        UIPScroller* scroller = element ? element->findProp<UIPScroller>() : nullptr;
        if (!scroller || items.empty())
            return;
        const int axis = scroller->getScrollType() == UIPScroller::Vert ? 1 : 0;
        const float offset = scroller->getOffset()[axis];
        const float view = std::max(element->getSize()[axis], leastView);
        // The lines starting in [offset - pitch, offset + view + pitch].
        const float count = float(lines());
        const float near = (offset - pitch - start) / pitch;
        const float far = (offset + view + pitch - start) / pitch;
        const size_t firstLine = size_t(std::clamp(std::ceil(near), 0.0f, count));
        const size_t endLine = std::max(firstLine, size_t(std::clamp(std::floor(far) + 1.0f, 0.0f, count)));
        const size_t newFirst = std::min(firstLine * perLine, items.size());
        const size_t newEnd = std::min(endLine * perLine, items.size());
        for (size_t i = first; i < end; ++i)
            if (i < newFirst || i >= newEnd)
                drop(i);
        for (size_t i = newFirst; i < newEnd; ++i)
            if (!items[i] && (i < first || i >= end))
                make(i, *scroller);
        first = newFirst;
        end = newEnd;
    }
};

ItemWindow::ItemWindow(Factory factory, Release release) : mState(std::make_shared<State>()) {
    mState->factory = std::move(factory);
    mState->release = std::move(release);
}

ItemWindow::~ItemWindow() = default;

void ItemWindow::watch(UIElement* scroller) {
    if (!scroller)
        return;
    const std::weak_ptr<State> state = mState;
    // The handler lives in the element, so the element is alive whenever it runs.
    scroller->setEventHandler([state, scroller](unsigned propType, unsigned code, uint64_t) {
        if (propType == UIPScroller::kType && code == UIPScroller::Scrolled)
            if (const std::shared_ptr<State> held = state.lock())
                held->update(scroller);
        return false;
    });
}

void ItemWindow::reset(size_t count, float start, float pitch, size_t perLine) {
    State& state = *mState;
    state.items.assign(count, nullptr);
    state.first = state.end = 0;
    state.start = start;
    state.pitch = pitch > 0.0f ? pitch : 1.0f;
    state.perLine = std::max<size_t>(perLine, 1);
    state.extent = 0.0f;
}

void ItemWindow::update(UIElement* scroller) {
    mState->update(scroller);
}

void ItemWindow::setLeastView(float length) {
    mState->leastView = length;
}

size_t ItemWindow::count() const {
    return mState->items.size();
}

UIElement* ItemWindow::item(size_t index) const {
    return index < mState->items.size() ? mState->items[index] : nullptr;
}

size_t ItemWindow::firstMade() const {
    return mState->first;
}

size_t ItemWindow::endMade() const {
    return mState->end;
}

float ItemWindow::length() const {
    const State& state = *mState;
    if (state.extent == 0.0f || state.items.empty())
        return 0.0f;
    return state.start + float(state.lines() - 1) * state.pitch + state.extent;
}

} // namespace ui_lib::scroller
