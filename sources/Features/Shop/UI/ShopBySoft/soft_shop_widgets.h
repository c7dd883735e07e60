// Small builders the soft shop's popups share: text styles, one-tag text
// parameters and the price row (icon, spacer, amount). Main thread only;
// elements come back without a parent.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <string>

class UIElement;

namespace shop::ui::soft_shop {

// With a shadow (0, 2) when `shadow`.
ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow = false);
ui_lib::text::Params param(const char* tag, std::string value);
// A fitted row named `name`: the resource's icon at `iconScale`, a spacer and
// the amount as text.
UIElement* priceRow(const char* name, const gameAPI::ResourceInfo& price, float iconScale,
                    const glm::vec2& spacer, const glm::vec2& textArea, const ui_lib::text::Info& textStyle);

} // namespace shop::ui::soft_shop
