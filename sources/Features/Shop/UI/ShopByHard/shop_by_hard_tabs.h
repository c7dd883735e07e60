// What the premium shop's tab builders share inside the library: text styles
// and the popup's content element. Main thread only; nothing is owned by the
// caller.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cstdint>
#include <string>
#include <utility>

namespace shop::ui::tabs {

inline ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow = false) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    info.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return info;
}

inline UIPLocalizable::FormatParam param(std::string tag, std::string value) {
    return {std::move(tag), std::move(value), nullptr, false};
}

// The selected tab's "Content"; null before the popup built one.
inline UIElement* content(const ShopByHardPopup& popup) {
    UIElement* root = popup.getRoot();
    return root ? root->getChild("Content") : nullptr;
}

} // namespace shop::ui::tabs
