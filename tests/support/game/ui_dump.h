// A stable text form of a UI subtree for tree tests: one line per element,
// indented by depth, with its geometry, order, visibility, alpha, and what its
// text, image and button props show, then the type ids of all its props.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ui_test {

namespace dump_detail {

inline std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(v));
    return text;
}

inline std::string pair(const glm::vec2& v) {
    return "(" + number(v.x) + "," + number(v.y) + ")";
}

inline std::string materialName(const Material* material) {
    return material ? material->getName().data() : "-";
}

inline void element(const UIElement* e, int depth, std::string& out) {
    String path;
    e->getPath(path);
    out += std::string(size_t(depth) * 2, ' ') + path.data();
    out += " size=" + pair(e->getSize()) + " pos=" + pair(e->getPos());
    out += " align=" + std::to_string(e->getAlignH() + 3 * e->getAlignV());
    out += " anchor=" + std::to_string(e->getAnchorH() + 3 * e->getAnchorV());
    out += " z=" + std::to_string(e->getZOrder()) + "/" + std::to_string(e->getGlobalZOrder());
    out += e->isVisible() ? " visible" : " invisible";
    if (e->getHiddenMask())
        out += " hidden=" + std::to_string(e->getHiddenMask());
    if (e->getAlpha() != 1.0f || e->getFadeAlpha() != 1.0f)
        out += " alpha=" + number(e->getAlpha()) + "/" + number(e->getFadeAlpha());
    if (const UIPText* text = e->findProp<UIPText>()) {
        char colour[16];
        std::snprintf(colour, sizeof(colour), "%08X", text->getColor());
        out += std::string(" text{") + text->getFontName().data() + " " +
               std::to_string(text->getFontSize()) + " #" + colour + " area=" + pair(text->getArea()) + "}";
    }
    if (const UIPImage* image = e->findProp<UIPImage>())
        out += " image{" + materialName(image->getMaterial()) + "}";
    if (const UIPButton* button = e->findProp<UIPButton>())
        out += " button{" + materialName(button->getSprite() ? button->getSprite()->getMaterial() : nullptr) +
               (button->getHighlightSprite() ? " highlight" : "") + "}";
    std::vector<unsigned> types;
    for (const UIProp* prop = e->getFirstProp(); prop; prop = prop->getNext())
        types.push_back(prop->getType());
    std::sort(types.begin(), types.end());
    if (!types.empty()) {
        out += " props=";
        for (size_t i = 0; i < types.size(); ++i)
            out += (i ? "," : "") + std::to_string(types[i]);
    }
    out += "\n";
    for (const UIElement* child = e->getFirstChild(); child; child = child->getNext())
        element(child, depth + 1, out);
}

} // namespace dump_detail

// The subtree below and including `root`, children in sibling order.
inline std::string dump(const UIElement* root) {
    std::string out;
    if (root)
        dump_detail::element(root, 0, out);
    return out;
}

} // namespace ui_test
