#include "sources/Features/Shop/UI/ShopByHard/shop_sub_tabs.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace shop::ui::sub_tabs {
namespace {

constexpr uint32_t kTabOffColor = 0xFF6C7D86u;
constexpr uint32_t kTabOnColor = 0xFF00CCFFu;

} // namespace

UIElement* createRow(UIElement* content, const void* owner, std::string& groupName) {
    if (UIElement* old = content->getChild("Tabs"))
        old->destroy();
    UIElement* tabs = ui_lib::empty::create("Tabs", glm::vec2(0.0f), {107.5f, -210.0f});
    content->addChild(tabs);
    char group[64];
    std::snprintf(group, sizeof(group), "ShopByHardDiscountTabs_%d",
                  static_cast<int>(reinterpret_cast<uintptr_t>(owner)));
    groupName = group;
    UIPButton::createGroup(groupName);
    return tabs;
}

UIElement* createTab(UIElement* tabs, int index, const char* side, const glm::vec2& pos) {
    UIElement* tab = ui_lib::empty::create(("Tab_" + std::to_string(index)).c_str(), glm::vec2(0.0f), pos);
    UIPButton* button = tab->getProp<UIPButton>();
    button->setUseMaterialSize(true);
    const std::string off = std::string("shop_tab_") + side + "_off";
    const std::string on = std::string("shop_tab_") + side + "_on";
    button->setStateInfo(UIPButton::State::Normal, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         kTabOffColor);
    button->setStateInfo(UIPButton::State::Pressed, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         kTabOnColor);
    button->setStateInfo(UIPButton::State::Disabled, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f),
                         kTabOnColor);
    tabs->addChild(tab);
    return tab;
}

void finishRow(UIElement* tabs, float widths, float top, std::initializer_list<float> lineYs) {
    UIElement* panel =
        ui_lib::scaled_bg::create("_bkg", "shop_tabs_panel_%s", {widths + 10.0f, 50.0f}, {0.0f, top - 7.0f});
    panel->setZOrder(0);
    tabs->addChild(panel);
    for (float y : lineYs)
        tabs->addChild(ui_lib::line::create("_white_4x4_", {794.0f, 2.0f}, {0.0f, y}, 0xFFFFFFFFu, 0.1f));
}

void buildRow(UIElement* content, const void* owner, float top, std::initializer_list<float> lineYs,
              const TabMaker& makeTab) {
    std::string group;
    UIElement* tabs = createRow(content, owner, group);
    float widths = 0.0f;
    for (int index = 0; index < 3; ++index)
        widths += makeTab(tabs, index, group)->getSize().x;
    finishRow(tabs, widths, top, lineYs);
}

void labelTab(UIElement* tab, const char* key, float labelY) {
    if (UIElement* label = ui_lib::button::setText(ui_tools::localize(key), Font::Size::S15, tab, 1))
        label->setPos({0.0f, labelY}, true);
}

void markTab(UIElement* tab, uint32_t firstPossibility, uint32_t secondPossibility) {
    tab->addChild(UIPNotification::createForPossibilities({0.0f, -20.0f},
                                                          {firstPossibility, secondPossibility}, 0, 0.5f));
}

UIElement* replaceContent(UIElement* outer, const BasePage& popup) {
    if (UIElement* old = outer->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    content->setZOrder(0);
    content->getProp<UIPScreenResizable>()->setCallback(
        [&popup](UIElement* elem) {
            if (UIElement* popupRoot = popup.getRoot())
                elem->setSize(popupRoot->getSize());
        },
        true);
    outer->addChild(content);
    return content;
}

void fitScroller(UIElement* scroller, const BasePage& popup, float left, float height) {
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->updateContent();
    scroller->getProp<UIPScreenResizable>()->setCallback(
        [&popup, scroll, left, height](UIElement* elem) {
            if (UIElement* popupRoot = popup.getRoot())
                elem->setSize(
                    {std::min(scroll->getContainer()->getSize().x, popupRoot->getSize().x - left), height});
        },
        true);
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow) {
    ui_lib::text::Info info = ui_lib::text::style(font, size, color);
    info.shadow = shadow;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}

ui_lib::text::Params param(const char* tag, std::string value) {
    return {UIPLocalizable::FormatParam{tag, std::move(value), {}, false}};
}

} // namespace shop::ui::sub_tabs
