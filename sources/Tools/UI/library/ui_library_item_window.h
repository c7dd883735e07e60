// A virtualised run of equally spaced items in a scroller: of a run of many
// items only those within one pitch of the scroller's view exist. The owner's
// factory makes an item as it comes that near and the window destroys it once
// it lies further out, telling the owner first. Lines of `perLine` items
// follow one another along the scroll axis, line k starting at
// `start + k * pitch`. Main thread only; the items belong to the scroller's
// container, the window's closures to its owner. The window follows the
// scrolls of the scroller it watches through that element's event handler,
// which stays harmless once the window is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

class UIElement;

namespace ui_lib::scroller {

class ItemWindow {
public:
    // The item of an index, made at `along` on the scroll axis.
    using Factory = std::function<UIElement*(size_t index, float along)>;
    // Told before an item goes.
    using Release = std::function<void(size_t index, UIElement* item)>;

    ItemWindow(Factory factory, Release release);
    ~ItemWindow();
    ItemWindow(const ItemWindow&) = delete;
    ItemWindow& operator=(const ItemWindow&) = delete;

    // Makes and drops items as `scroller` scrolls (its event handler).
    void watch(UIElement* scroller);
    // A new run; the items made so far must be gone with the container's
    // other children.
    void reset(size_t count, float start, float pitch, size_t perLine);
    // Makes the items near the view of `scroller` and drops the others.
    void update(UIElement* scroller);
    // The least view length taken, whatever the scroller's size: a
    // scroller narrower than its room still has every item in the room.
    void setLeastView(float length);

    size_t count() const;
    // The item of an index, null while it is not made.
    UIElement* item(size_t index) const;
    // The made items are [firstMade, endMade).
    size_t firstMade() const;
    size_t endMade() const;
    // From the start of the container to the far end of the last line, once
    // an item was made (an item's extent is taken as every item's); 0 before.
    float length() const;

private:
    struct State;
    std::shared_ptr<State> mState;
};

} // namespace ui_lib::scroller
