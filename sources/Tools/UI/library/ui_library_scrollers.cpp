#include "sources/Tools/UI/library/ui_library_scrollers.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace ui_lib::scroller {
namespace {

constexpr int kScrollerZOrder = 20;
constexpr int kScrollerLayerSpan = 50;

} // namespace

UIElement* create(const char* name, uint32_t scrollType, bool bounce, const glm::vec2& size,
                  const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, size, pos);
    elem->setZOrder(kScrollerZOrder);
    UIPScroller* scroller = elem->getProp<UIPScroller>();
    scroller->setup(scrollType, kScrollerLayerSpan);
    scroller->setBounceEnabled(bounce);
    return elem;
}

UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, UIPScroller::Horz, true, size, pos);
}

UIElement* create(const glm::vec2& size, const glm::vec2& pos) {
    return create("Scroller", size, pos);
}

UIElement* createVertical(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, UIPScroller::Vert, true, size, pos);
}

UIElement* createVertical(const glm::vec2& size, const glm::vec2& pos) {
    return createVertical("Scroller", size, pos);
}

} // namespace ui_lib::scroller
