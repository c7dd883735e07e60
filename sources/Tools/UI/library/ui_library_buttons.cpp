#include "sources/Tools/UI/library/ui_library_buttons.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace ui_lib::button {
namespace {

// The normal face image's size.
constexpr glm::vec2 kButtonSize{230.0f, 70.0f};
constexpr glm::vec2 kCloseSize{60.0f, 60.0f};

std::function<void(Page*)>& closePopupHook() {
    static std::function<void(Page*)> hook;
    return hook;
}

} // namespace

UIElement* create(const char* name, Type type, Color color, Callback callback, const glm::vec2& pos) {
    if (int(type) < 0 || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "value '%d'", int(type));
        return nullptr;
    }
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Color" " enum value!!!", "value '%d'", int(color));
        return nullptr;
    }
    UIElement* elem =
        ui_tools::createElem(name, 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->setSize(kButtonSize);
    UIPButton* button = elem->getProp<UIPButton>();
    button->setHighlight(true);
    button->setTouchPadding(glm::vec2(10.0f));
    button->setClickCallback(std::move(callback));
    elem->setPos(pos, true);
    return elem;
}

UIElement* setText(const char* text, Font::Size size, UIElement* button, int lines) {
    if (button)
        if (UIElement* old = button->getChild("Content"))
            old->destroy();
    UIElement* content = ui_tools::createElem("Content", 3, nullptr, 4, 4);
    content->setSize(glm::vec2(10.0f));
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    const float width = button ? button->getSize().x - 10.0f : 330.0f;
    UIElement* label =
        text::create("Text", nullptr, glm::vec2(width, -float(lines)), style, glm::vec2(0.0f, -1.0f), true);
    if (label) {
        if (text && localization::hasString(text))
            label->getProp<UIPLocalizable>()->setKey(text);
        else
            label->getProp<UIPText>()->setText(text ? text : "");
        content->addChild(label);
    }
    if (button)
        button->addChild(content);
    return content;
}

UIElement* close(bool minimise) {
    (void)minimise;
    UIElement* elem = ui_tools::createElem("Close", 2, nullptr, 2, 2);
    elem->setSize(kCloseSize);
    UIPButton* button = elem->getProp<UIPButton>();
    button->setHighlight(true);
    button->setClickCallback([] {
        tolmar_fmod::playEvent("Global_Exit");
        if (page_manager::getPopupsCount() > 0 && closePopupHook())
            closePopupHook()(page_manager::getTopPage());
    });
    elem->setPos(glm::vec2(-42.0f, 6.0f), true);
    return elem;
}

void setClosePopupHook(std::function<void(Page* popup)> hook) {
    closePopupHook() = std::move(hook);
}

} // namespace ui_lib::button
