#include "sources/Tools/UI/library/ui_library_screen_layer.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <glm/vec2.hpp>

namespace ui_lib::screen_layer {

UIElement* create(UIElement* parent) {
    constexpr int kLayerZ = 10;
    UIElement* screen = empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f));
    parent->addChild(screen);
    screen->setZOrder(kLayerZ);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    return screen;
}

} // namespace ui_lib::screen_layer
