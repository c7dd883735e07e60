#include "sources/Tools/UI/library/ui_library_wreaths.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace ui_lib::wreath {

UIElement* create(const glm::vec2& pos, uint32_t color, bool withRays, uint32_t raysColor, float scale) {
    UIElement* wreath = image::create("Wreath", "icon_wreath", pos, scale);
    wreath->getProp<UIPImage>()->setColor(color);
    if (withRays) {
        UIElement* rays =
            glow::createRays("Rays", wreath->getSize() * 1.5f, glm::vec2(0.0f), raysColor, 1.0f);
        rays->setZOrder(-1);
        wreath->addChild(rays);
    }
    return wreath;
}

} // namespace ui_lib::wreath
