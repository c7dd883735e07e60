#include "sources/Features/PlayerInfo/UI/PlayerInfoUI.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <glm/vec2.hpp>

namespace player_info::ui {

UIElement* PlayerInfoUI::build(int zOrder) {
    mRoot = UIElement::create("PlayerInfoUI", false);
    mRoot->setZOrder(zOrder);
    mRoot->setSize(glm::vec2(300.0f, 100.0f));
    UIElement* avatar = UIElement::createChild("Avatar", mRoot, 0, false);
    avatar->setSize(glm::vec2(90.0f));
    UIElement::createChild("VipIcon", avatar, 1, false)->setSize(glm::vec2(30.0f));
    return mRoot;
}

} // namespace player_info::ui
