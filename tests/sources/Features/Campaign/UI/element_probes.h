// What the campaign screens' tests read of an image element: its material's
// name and its tint. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

#include <cstdint>
#include <string>

namespace campaign_ui_test {

// The image's tint without its alpha, as 0xRRGGBB.
inline uint32_t tintOf(UIElement* elem) {
    const glm::vec4 c = elem->getProp<UIPImage>()->getSprite()->getColor();
    auto channel = [](float v) { return uint32_t(v * 255.0f + 0.5f); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

inline std::string materialOf(UIElement* elem) {
    const Material* material = elem ? elem->getProp<UIPImage>()->getMaterial() : nullptr;
    return material ? material->getName().data() : std::string();
}

} // namespace campaign_ui_test
