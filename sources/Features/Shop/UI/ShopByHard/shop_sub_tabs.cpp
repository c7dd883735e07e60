#include "sources/Features/Shop/UI/ShopByHard/shop_sub_tabs.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <cstdint>
#include <cstdio>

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

} // namespace shop::ui::sub_tabs
