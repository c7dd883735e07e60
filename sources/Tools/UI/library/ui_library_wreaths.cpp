#include "sources/Tools/UI/library/ui_library_wreaths.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace ui_lib::wreath {

UIElement* create(const glm::vec2& pos, uint32_t color, bool withRays, uint32_t raysColor, float scale) {
    UIElement* wreath = image::create("Wreath", "icon_wreath", pos, scale);
    wreath->getProp<UIPImage>()->setColor(color);
    if (withRays) {
        UIElement* rays = markLight(image::create("Image", "icon_wreath_rays", glm::vec2(0.0f), 2.0f * scale));
        rays->setZOrder(-1);
        rays->getProp<UIPImage>()->setColor(raysColor != 0 ? raysColor : color);
        wreath->addChild(rays);
    }
    return wreath;
}

UIElement* create(const glm::vec2& pos, float scale) {
    return create(pos, 0xFF6C993Cu, true, 0xFF624C2Au, scale);
}

} // namespace ui_lib::wreath
