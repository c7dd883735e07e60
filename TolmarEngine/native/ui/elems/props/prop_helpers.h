// Shared pieces of the UI props: hit tests of touch records against
// rectangles, the element's absolute rectangle, and the notifications that
// every prop forwards to the sprites it owns. Main thread only; nothing here
// owns what it is given.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>

namespace ui_props {

// The material `name` names (null for none), or null after the image prop's
// error naming the element.
Material* findImageMaterial(const UIElement* owner, const char* name);

// Half-open: left ≤ x < right, top ≤ y < bottom.
bool contains(const Rect<float>& rect, const glm::vec2& point);
// The index of the first changed touch point inside `rect`, or -1.
int firstInside(const InputEvent& touch, const Rect<float>& rect);
// The element's absolute position and size.
Rect<float> absRect(const UIElement* element);
// Two whole numbers in one event parameter: the first above bit 16, the
// second in the low 16 bits (two's complement).
uint64_t packPair(int high, int low);

// Replaces the clip range `clipId` (-1 for none) by one over the render
// layers [element's global z, + span] and the element's absolute rectangle;
// -1 when there is no renderer.
int replaceClip(int clipId, const UIElement* element, int span);
// Removes the clip range, if any, and sets the id to -1.
void removeClip(int& clipId);

// Notifications passed on to every non-null sprite of a prop.
void setVisible(std::span<Sprite* const> sprites, bool visible);
void setLayer(std::span<Sprite* const> sprites, int layer);
void setAlpha(std::span<Sprite* const> sprites, float alpha);
void setColorMatrix(std::span<Sprite* const> sprites, float hue, float saturation, float brightness);
void setMask(std::span<Sprite* const> sprites, const UIMaskData& mask);
// Sets the colour, then the owner's alpha again.
void setColor(std::span<Sprite* const> sprites, uint32_t argb, float alpha);
// Deletes the sprites and nulls the slots.
void destroy(std::span<Sprite*> sprites);

} // namespace ui_props
