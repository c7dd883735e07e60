#include "sources/Tools/UI/library/ui_library_screen_header.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace ui_lib::screen_header {

namespace {

// The line leaves room for the close button, and for the help button too.
constexpr float kLineInsetCloseOnly = 80.0f;
constexpr float kLineInsetWithHelp = 139.0f;

} // namespace

UIElement* create(UIElement* root, int zOrder, std::function<void()> onClose, const char* titleKey,
                  std::function<void()> onHelp) {
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    if (zOrder != 0)
        screen->setZOrder(zOrder);
    // Mode 4 follows the parent, so the screen joins the root first.
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(4, true);

    UIElement* close = button::createIcon("CloseBtn", button::Color::Color7, "button_icon_close_2",
                                          std::move(onClose), {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, 2);
    screen->addChild(close);
    const bool withHelp = static_cast<bool>(onHelp);
    if (withHelp) {
        UIElement* help = button::createIcon("HelpBtn", button::Color::Color5, "button_icon_help",
                                             std::move(onHelp), {93.0f, 32.0f}, false);
        ui_tools::setAlign(help, 2);
        screen->addChild(help);
    }

    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 0.5f);
    ui_tools::setAlign(line, 0);
    ui_tools::setAnchor(line, 0);
    screen->addChild(line);
    const float inset = withHelp ? kLineInsetWithHelp : kLineInsetCloseOnly;
    line->getProp<UIPScreenResizable>()->setCallback(
        [line, root, inset](UIElement*) {
            line->setSize({root->getSize().x - inset, 40.0f});
        },
        true);

    text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S30;
    style.color = 0xFFEEDCB9u;
    UIElement* title = text::createLocalized("Title", titleKey, {800.0f, 40.0f}, style, {0.0f, 36.0f}, true);
    title->setZOrder(4);
    ui_tools::setAlign(title, 1);
    screen->addChild(title);
    return screen;
}

} // namespace ui_lib::screen_header
