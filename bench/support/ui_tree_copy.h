// A copy of an element tree as the peers of UI rebuilds make it: each
// element's place, picture or button face, and its text prop set up empty
// (other props are left out), so that the ratio to the real rebuild shows
// what texts cost. Main thread only; the copy belongs to the given parent.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstddef>
#include <vector>

namespace bench_support {

// One element of a view's tree as the peer rebuilds it: its place, its
// picture or button face, and whether it held a text, which the copy sets up
// empty; other props are left out.
struct TreeNode {
    String name;
    int parent = -1;
    int z = 0;
    unsigned align = 0;
    unsigned anchor = 0;
    glm::vec2 size{0.0f};
    glm::vec2 pos{0.0f};
    glm::vec2 scale{1.0f};
    bool visible = true;
    String image;
    String buttonFace;
    bool text = false;
    String font;
    int fontSize = 0;
    uint32_t colour = 0;
    glm::vec2 area{0.0f};
    int contentMode = 0;
};

inline void captureTree(const UIElement* elem, int parent, std::vector<TreeNode>& nodes) {
    TreeNode node;
    node.name = elem->getName();
    node.parent = parent;
    node.z = elem->getZOrder();
    node.align = elem->getAlignH() + 3 * elem->getAlignV();
    node.anchor = elem->getAnchorH() + 3 * elem->getAnchorV();
    node.size = elem->getSize();
    node.pos = elem->getPos();
    node.scale = elem->getScale();
    node.visible = elem->isVisible();
    if (const UIPImage* image = elem->findProp<UIPImage>(); image && image->getMaterial())
        node.image = image->getMaterial()->getName();
    if (const UIPButton* button = elem->findProp<UIPButton>();
        button && button->getSprite() && button->getSprite()->getMaterial())
        node.buttonFace = button->getSprite()->getMaterial()->getName();
    if (const UIPText* text = elem->findProp<UIPText>()) {
        node.text = true;
        node.font = text->getFontName();
        node.fontSize = text->getFontSize();
        node.colour = text->getColor();
        node.area = text->getArea();
        node.contentMode = text->getContentMode();
    }
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        captureTree(child, index, nodes);
}

inline UIElement* buildTree(const std::vector<TreeNode>& nodes, UIElement* under) {
    std::vector<UIElement*> made(nodes.size(), nullptr);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TreeNode& node = nodes[i];
        UIElement* elem = ui_tools::createElem(
            node.name.data(), node.z, node.parent < 0 ? under : made[node.parent], node.align, node.anchor);
        elem->setSize(node.size);
        elem->setPos(node.pos, true);
        if (!node.image.empty())
            elem->getProp<UIPImage>()->setMaterial(node.image.data());
        if (!node.buttonFace.empty())
            elem->getProp<UIPButton>()->setStateInfo(int(UIPButton::State::Normal), node.buttonFace.data());
        if (node.text)
            elem->getProp<UIPText>()->setup("", node.font.data(), node.fontSize, node.colour, node.area,
                                            node.contentMode, 0);
        elem->setScale(node.scale, false);
        elem->setVisible(node.visible);
        made[i] = elem;
    }
    return made.empty() ? nullptr : made[0];
}

// The element and everything under it.
inline size_t countElements(const UIElement* root) {
    size_t count = 1;
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

} // namespace bench_support
