#include "sources/Tools/UI/library/ui_library.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace ui_lib {
namespace {

UIElement* paperIn(UIElement* popup, const glm::vec2& less) {
    const glm::vec2 size = (popup ? popup->getSize() : glm::vec2(100.0f)) - less;
    UIElement* elem = ui_tools::createElem("Paper", 3, nullptr, 1, 1);
    elem->setSize(size);
    elem->setPos(glm::vec2(0.0f, 15.0f), true);
    return elem;
}

} // namespace

namespace empty {
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* elem =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->setSize(size);
    elem->setPos(pos, true);
    return elem;
}
} // namespace empty

namespace skin {
UIElement* create(const glm::vec2& size, const glm::vec2& pos, int zOrder) {
    UIElement* elem = ui_tools::createElem("Skin", zOrder, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    elem->setSize(size);
    elem->setPos(pos, true);
    elem->getProp<UIPTouchWall>();
    return elem;
}
} // namespace skin

namespace paper {
UIElement* createInPopup(UIElement* popup) {
    return paperIn(popup, glm::vec2(29.0f, 39.0f));
}
UIElement* createInPopupWithBottom(UIElement* popup) {
    return paperIn(popup, glm::vec2(29.0f, 110.0f));
}
} // namespace paper

namespace header {
UIElement* create(UIElement* popup, Color color, const char* title, const Params& params, Updater updater) {
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Color" " enum value!!!", "value '%d'", int(color));
        return nullptr;
    }
    const glm::vec2 size((popup ? popup->getSize().x : 100.0f) - 38.0f, 44.0f);
    UIElement* elem = ui_tools::createElem("Header", 1, nullptr, 1, ui_tools::getDefaultAnchor());
    elem->setSize(size);
    elem->setPos(glm::vec2(0.0f, 39.0f), true);
    text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S40;
    style.color = 0xFFEEDCB9;
    UIElement* label =
        text::create("Text", nullptr, glm::vec2(size.x - 10.0f, size.y), style, glm::vec2(0.0f, 5.0f), true);
    if (!label)
        return elem;
    if (updater)
        label->getProp<UIPLocalizable>()->setCallback(std::move(updater));
    else if (title && localization::hasString(title))
        label->getProp<UIPLocalizable>()->setKeyAndParams(title, params);
    else
        label->getProp<UIPText>()->setText(title ? title : "");
    elem->addChild(label);
    return elem;
}
} // namespace header

} // namespace ui_lib
