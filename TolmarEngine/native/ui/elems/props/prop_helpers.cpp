#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

namespace ui_props {

bool contains(const Rect<float>& rect, const glm::vec2& point) {
    return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
}

int firstInside(const InputEvent& touch, const Rect<float>& rect) {
    for (uint32_t i = 0; i < touch.changed.count && i < InputEvent::kMaxTouches; ++i)
        if (contains(rect, touch.changed.positions[i]))
            return int(i);
    return -1;
}

Material* findImageMaterial(const UIElement* owner, const char* name) {
    Material* material = name ? Material::get(name) : nullptr;
    if (!material) {
        String path;
        owner->getPath(path);
        LOG_ERROR("Fail to set image of UI element with path '%s', material with name '%s' not found! %s\n",
                  path.data(), name ? name : "null", "");
    }
    return material;
}

Rect<float> absRect(const UIElement* element) {
    const glm::vec2& pos = element->getAbsPos();
    const glm::vec2& size = element->getSize();
    return {pos.x, pos.y, size.x, size.y};
}

uint64_t packPair(int high, int low) {
    return (uint64_t(int64_t(high)) << 16) | (uint64_t(int64_t(low)) & 0xFFFFu);
}

int replaceClip(int clipId, const UIElement* element, int span) {
    removeClip(clipId);
    Render* renderer = render::get();
    if (!renderer || !element)
        return -1;
    const int z = element->getGlobalZOrder();
    const glm::vec2& pos = element->getAbsPos();
    const glm::vec2& size = element->getSize();
    const float rect[4] = {pos.x, pos.y, size.x, size.y};
    return renderer->addClipRect(z, z + span, rect, element->isScreenUnits());
}

void removeClip(int& clipId) {
    if (clipId < 0)
        return;
    if (Render* renderer = render::get())
        renderer->removeClipRect(clipId);
    clipId = -1;
}

void setVisible(std::span<Sprite* const> sprites, bool visible) {
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setVisible(visible);
}

void setLayer(std::span<Sprite* const> sprites, int layer) {
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setLayer(layer);
}

void setAlpha(std::span<Sprite* const> sprites, float alpha) {
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setAlpha(alpha);
}

void setColorMatrix(std::span<Sprite* const> sprites, float hue, float saturation, float brightness) {
    for (Sprite* sprite : sprites)
        if (sprite)
            applyColorMatrix(sprite, hue, saturation, brightness);
}

void setMask(std::span<Sprite* const> sprites, const UIMaskData& mask) {
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setMask(mask);
}

void setColor(std::span<Sprite* const> sprites, uint32_t argb, float alpha) {
    for (Sprite* sprite : sprites)
        if (sprite) {
            sprite->setColor(argb);
            sprite->setAlpha(alpha);
        }
}

void destroy(std::span<Sprite*> sprites) {
    for (Sprite*& sprite : sprites) {
        Sprite::destroy(sprite);
        sprite = nullptr;
    }
}

} // namespace ui_props
