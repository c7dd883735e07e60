// The row of three sub-tabs the premium shop's discount and progress offers
// tabs share: the "Tabs" element, its radio group, the tab buttons with their
// off and on looks, and the panel and lines under them. Main thread only;
// every element goes into the given parent.
#pragma once

#include <glm/vec2.hpp>

#include <initializer_list>
#include <string>

class UIElement;

namespace shop::ui::sub_tabs {

// A new "Tabs" in `content` in place of the old one; its radio group is
// named for `owner` in `groupName`.
UIElement* createRow(UIElement* content, const void* owner, std::string& groupName);
// "Tab_<index>" at `pos` in `tabs`, showing "shop_tab_<side>_off" at rest and
// "shop_tab_<side>_on" pressed or disabled.
UIElement* createTab(UIElement* tabs, int index, const char* side, const glm::vec2& pos);
// The panel "_bkg" as wide as the tabs at y `top` - 7, and a line at each of
// `lineYs`.
void finishRow(UIElement* tabs, float widths, float top, std::initializer_list<float> lineYs);

} // namespace shop::ui::sub_tabs
