#include "sources/Features/WarBase/UI/Popups/chooser_frame.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

namespace war_base::ui::chooser_frame {

namespace {

using Align = UIElement::Align;

constexpr float kScrollerHeight = 430.0f;

} // namespace

UIElement* create(UIElement* root, const char* titleKey, std::function<void()> onClose) {
    UIElement* screen = ui_tools::createElem("Screen", 10, root, Align::TopLeft, Align::TopLeft);
    screen->setSize(glm::vec2(10.0f));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);

    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   std::move(onClose), glm::vec2(34.0f, 32.0f), false);
    ui_tools::setAlign(close, Align::TopRight);
    screen->addChild(close);

    UIElement* line =
        ui_lib::line::create("Line", glm::vec2(10.0f, 40.0f), glm::vec2(0.0f), 0xFF000000u, 0.5f);
    line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    screen->addChild(line);
    line->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* self) { self->setSize(glm::vec2(root->getSize().x - 80.0f, 40.0f)); }, true);

    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size(10);
    style.color = 0xFFEEDCB9u;
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey, glm::vec2(800.0f, 40.0f), style,
                                                     glm::vec2(0.0f, 36.0f), false);
    title->setZOrder(4);
    ui_tools::setAlign(title, Align::TopCenter);
    screen->addChild(title);

    screen->addChild(ui_lib::scroller::create("Scroller", glm::vec2(100.0f), glm::vec2(0.0f)));
    return screen;
}

void fitScroller(UIElement* screen) {
    UIElement* scroller = screen->getChild("Scroller");
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->updateContent();
    const float contentWidth = scroll->getContainer()->getSize().x;
    if (contentWidth <= screen->getSize().x) {
        scroller->getProp<UIPScreenResizable>()->setCallback(nullptr, false);
        scroller->setSize(glm::vec2(contentWidth, kScrollerHeight));
        return;
    }
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [screen](UIElement* self) {
            self->setSize(glm::vec2(screen->getSize().x - 20.0f, kScrollerHeight));
            self->getProp<UIPScroller>()->refreshKeepOffset();
        },
        true);
}

ui_lib::text::Info boldText(int size, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size(size);
    style.color = 0xFFFFFFFFu;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

std::vector<UIEffectItem> showItems() {
    return {{"Screen.Line", glm::vec2(0.0f, 50.0f), true},
            {"Screen.Title", glm::vec2(0.0f, 50.0f)},
            {"Screen.CloseBtn", glm::vec2(0.0f, 50.0f)},
            {"Screen.Scroller", glm::vec2(0.0f, -50.0f), true}};
}

std::vector<UIEffectItem> hideItems() {
    return {{"Screen.Line", glm::vec2(0.0f, -50.0f)},
            {"Screen.Title", glm::vec2(0.0f, -50.0f)},
            {"Screen.CloseBtn", glm::vec2(0.0f, -50.0f)},
            {"Screen.Scroller", glm::vec2(0.0f, 50.0f)}};
}

} // namespace war_base::ui::chooser_frame
